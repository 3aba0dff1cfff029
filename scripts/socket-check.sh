#!/usr/bin/env bash
# The privacy promise, checked: a full playthrough of every game, in the window (SDL's dummy
# video and audio drivers, the same window code path and frame loop as a player's), opens no
# network socket. Each run is traced with strace; an AF_INET, AF_INET6 or AF_PACKET socket, or
# a connect to one, fails the check. Local sockets (AF_UNIX, the kernel's AF_NETLINK device
# events SDL listens to) are not the network. The six games run side by side in real time,
# 45 to 80 s in all.
#   scripts/socket-check.sh [BUILD_DIR]    (default build-test, built already)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-test}"
command -v strace >/dev/null || { echo "socket-check: strace is needed (apt-get install strace)" >&2; exit 1; }
[ -x "$build/petcare" ] || { echo "socket-check: no $build/petcare; build it first" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One traced playthrough of GAME (its script) in the window, into $work/GAME.*.
play() {
  local script="$1" game index
  game="$(basename "$script" .txt)"
  # The script's header says which mini-game the first slot must offer.
  index="$(sed -n 's/.*FirstPetMiniGameIndex int \([0-9]\).*/\1/p' "$script" | head -1)"
  rm -rf "${work:?}/$game"
  mkdir -p "$work/$game"
  "$build/petcare" store set FirstPetMiniGameIndex int "$index" --data-dir "$work/$game" >/dev/null
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy strace -f -qq -e trace=socket,connect -o "$work/$game.strace" \
    "$build/petcare" --script "$script" --data-dir "$work/$game" --seed 1 --trace "$work/$game.jsonl" \
    >"$work/$game.out" 2>&1
}

# The last scene loaded is the selection screen again: the game was played to its end.
finished() {
  grep '"event":"scene"' "$work/$1.jsonl" | tail -n 1 | grep -q '"name":"SelectMinigame"'
}

pids=()
for script in assets/scripts/play/*.txt; do
  play "$script" &
  pids+=("$!")
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done

for script in assets/scripts/play/*.txt; do
  game="$(basename "$script" .txt)"
  # The window runs in real time: on a loaded machine a script's waits can fall short, so a
  # playthrough that did not reach its end is played once more on its own.
  if ! finished "$game"; then
    echo "socket-check: $game did not reach its end side by side; playing it alone"
    play "$script" || status=1
  fi
  if ! finished "$game"; then
    echo "socket-check: the $game playthrough did not reach its end" >&2
    tail -5 "$work/$game.out" >&2
    status=1
  fi
  if grep -E 'AF_INET|AF_INET6|AF_PACKET' "$work/$game.strace" >&2; then
    echo "socket-check: the $game playthrough opened a network socket (above)" >&2
    status=1
  fi
  echo "socket-check: $game: $(grep -c 'socket(' "$work/$game.strace" || true) socket(s), none of them network"
done
exit "$status"
