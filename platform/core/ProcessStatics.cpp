/*
 * Keeps the list in a function-local static, so registrations during static initialisation find it
 * built.
 */
#include "platform/core/ProcessStatics.h"

namespace pc {

std::vector<ProcessStatics::Entry>& ProcessStatics::entries() {
  static std::vector<Entry> list;
  return list;
}

void ProcessStatics::resetAll() {
  for (const Entry& e : entries()) e.reset();
}

}  // namespace pc
