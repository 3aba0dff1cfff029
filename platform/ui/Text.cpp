/*
 * Registers the label's own fields and its SetText operation by name, on top of those of Graphic.
 */
#include "platform/ui/Text.h"

#include "platform/core/Registration.h"

namespace pc {

PC_REGISTER_TYPE(Text, [](TypeBuilder<Text>& t) {
  t.base<Graphic>()
      .field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("alignment", &Text::alignment)
      .field("bold", &Text::bold)
      .op("SetText", &Text::setText);
});

}  // namespace pc
