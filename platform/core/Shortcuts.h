#pragma once
// The engine's shortcuts: work skipped because its result is known not to have changed (lists of
// active components kept while nothing changed, trigger events only to components with the hook,
// pairs of resting bodies not tested again). Process-wide and on by default. Off, everything is
// done in full every time; the results must be the same, and the test that plays every game both
// ways and compares the traces byte for byte turns them off.
namespace pc {

class Shortcuts {
 public:
  static bool on() { return on_; }
  static void set(bool on) { on_ = on; }

 private:
  static inline bool on_ = true;
};

}  // namespace pc
