#include "app/GlobalVariables.h"

#include <charconv>

#include "platform/base/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SystemRegistry.h"
#include "platform/core/World.h"

namespace game {

std::string GlobalVariables::applicationID = GlobalVariables::kDefaultApplicationID;
int GlobalVariables::selectedPetIndex = 0;
std::optional<std::vector<int>> GlobalVariables::unlockables;
int GlobalVariables::bannerID = 1;
int GlobalVariables::nextInterstitialID = 2;
int GlobalVariables::homeInterstitialID = 3;
int GlobalVariables::petsBtnInterstitialID = 4;
int GlobalVariables::RVID = 6;
pc::Handle<pc::SceneObject> GlobalVariables::holder_;

namespace {

// A whole decimal integer with an optional sign and nothing else; nullopt otherwise (empty text
// and values outside int included).
std::optional<int> parseDecimal(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

void GlobalVariables::resetForTests() {
  applicationID = kDefaultApplicationID;
  selectedPetIndex = 0;
  unlockables.reset();
  bannerID = 1;
  nextInterstitialID = 2;
  homeInterstitialID = 3;
  petsBtnInterstitialID = 4;
  RVID = 6;
  holder_.reset();
}

std::string GlobalVariables::FormatUnlockables(const std::vector<int>& list) {
  std::string text;
  for (int index : list) text += std::to_string(index) + ",";
  return text;
}

std::vector<int> GlobalVariables::ParseUnlockables(const std::string& text, std::optional<std::string>* badEntry) {
  std::vector<int> out;
  std::string entry;
  for (char c : text) {
    if (c != ',') {
      entry += c;
      continue;
    }
    std::optional<int> value = parseDecimal(entry);
    if (!value) {
      if (badEntry) *badEntry = entry;
      return out;
    }
    out.push_back(*value);
    entry.clear();
  }
  // Whatever follows the last comma is not an entry.
  return out;
}

void GlobalVariables::LoadUnlockables() {
  pc::World* world = pc::World::current();
  if (!world) {
    pc::Log::error("GlobalVariables.LoadUnlockables: there is no world to read the store of");
    return;
  }
  if (!unlockables) unlockables.emplace();
  if (!world->store().hasKey(kUnlockablesKey)) return;
  std::optional<std::string> bad;
  for (int index : ParseUnlockables(world->store().getString(kUnlockablesKey), &bad)) unlockables->push_back(index);
  if (bad)
    pc::Log::error("GlobalVariables.LoadUnlockables: \"" + *bad +
                   "\" in \"Unlockables\" is not a whole number; the entries after it are not loaded");
}

void GlobalVariables::SaveUnlockables() {
  pc::World* world = pc::World::current();
  if (!world) {
    pc::Log::error("GlobalVariables.SaveUnlockables: there is no world to write the store of");
    return;
  }
  world->store().setString(kUnlockablesKey, FormatUnlockables(unlockables.value_or(std::vector<int>{})));
  (void)world->flushStore();
}

void GlobalVariables::DisableLog() { pc::Log::setEnabled(false); }

void GlobalVariables::awake() {
  applicationID = kDefaultApplicationID;
  unlockables.emplace();
  LoadUnlockables();
  pc::SceneObject* kept = holder_.get();
  if (kept && kept != &object()) {
    // The state is process-wide; a second holder (its scene loaded again) has refreshed the list
    // above and then goes, so that one holder exists for the run.
    world().destroy(&object());
    return;
  }
  holder_ = object().handle();
  world().keepAcrossLoads(object());
}

// A scene run directly with a chosen pet (--pet) plays with it from the first frame, as if the
// selection screen had chosen it.
PC_REGISTER_SYSTEM(ChosenPet, 0, [](pc::World& w) {
  if (const auto pet = w.chosenPet()) GlobalVariables::selectedPetIndex = *pet;
});

PC_REGISTER_TYPE(GlobalVariables,
                 [](pc::TypeBuilder<GlobalVariables>& t) { t.op("DisableLog", &GlobalVariables::DisableLog); });
PC_REGISTER_STATICS(GlobalVariables);

}  // namespace game
