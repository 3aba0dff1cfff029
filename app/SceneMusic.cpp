/*
 * Brings the sound manager's two music sources in line with the track chosen for the scene. Both
 * start() and later PlayMusic calls read what is playing at that moment and remember nothing, so a
 * repeated call leaves a track that already plays alone.
 */
#include "app/SceneMusic.h"

#include "platform/core/Registration.h"
#include "sound/SoundManager.h"

namespace game {

void SceneMusic::start() { PlayMusic(); }

void SceneMusic::PlayMusic() {
  SoundManager* sound = SoundManager::Instance();
  if (!sound) return;  // without a sound manager everything else goes on
  const pc::AudioSource* menu = sound->menuMusic.get();
  const pc::AudioSource* gameplay = sound->gameplayMusic.get();
  // A number outside the three values matches no case and leaves the music as it is.
  switch (track) {
    case Track::None:
      if (menu && menu->isPlaying()) sound->Stop_MenuMusic();
      if (gameplay && gameplay->isPlaying()) sound->Stop_GameplayMusic();
      break;
    case Track::Menu:
      if (gameplay && gameplay->isPlaying()) sound->Stop_GameplayMusic();
      // A null source counts as silent: stopping is skipped, but the play request is still made.
      if (!menu || !menu->isPlaying()) sound->Play_MenuMusic();
      break;
    case Track::Gameplay:
      if (menu && menu->isPlaying()) sound->Stop_MenuMusic();
      if (!gameplay || !gameplay->isPlaying()) sound->Play_GameplayMusic();
      break;
  }
}

PC_REGISTER_TYPE(SceneMusic, [](pc::TypeBuilder<SceneMusic>& t) {
  t.field("track", &SceneMusic::track).op("PlayMusic", &SceneMusic::PlayMusic);
});

}  // namespace game
