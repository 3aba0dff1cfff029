/*
 * Rests the unwanted track and brings in the wanted one through the shared SoundManager, by the
 * same path at start and on request.
 */
#include "app/SceneMusic.h"

#include "platform/core/Registration.h"
#include "sound/SoundManager.h"

namespace game {

void SceneMusic::start() { PlayMusic(); }

void SceneMusic::PlayMusic() {
  SoundManager* sound = SoundManager::Instance();
  if (!sound) return;  // without a sound manager everything else goes on
  // A number outside 0 to 2 in a scene file matches no case and leaves both tracks alone.
  switch (track) {
    case Track::None:
      sound->RestMusic(sound->menuMusic);
      sound->RestMusic(sound->gameplayMusic);
      break;
    case Track::Menu:
      sound->RestMusic(sound->gameplayMusic);
      sound->BringInMusic(sound->menuMusic);
      break;
    case Track::Gameplay:
      sound->RestMusic(sound->menuMusic);
      sound->BringInMusic(sound->gameplayMusic);
      break;
  }
}

PC_REGISTER_TYPE(SceneMusic, [](pc::TypeBuilder<SceneMusic>& t) {
  t.field("track", &SceneMusic::track).op("PlayMusic", &SceneMusic::PlayMusic);
});

}  // namespace game
