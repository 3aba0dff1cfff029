#pragma once
// Weak handles: the only way one engine object refers to another. A handle reads as empty once
// its target is destroyed (from the end of the frame in which Destroy took effect) or freed by
// a scene load, so nothing can dangle across a load or a Destroy.
#include <memory>
#include <type_traits>

namespace pc {

// Anything a handle can point at carries a liveness flag besides its shared ownership: objects
// are marked dead when Destroy takes effect even if a caller still holds a strong reference for
// the rest of a call.
class Lifetime {
 public:
  bool alive() const { return alive_; }
  // Engine use: Destroy taking effect.
  void markDead() { alive_ = false; }

 private:
  bool alive_ = true;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(const std::shared_ptr<T>& p) : p_(p) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : p_(other.weak()) {}

  T* get() const {
    T* raw = p_.lock().get();
    return raw && raw->alive() ? raw : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { p_.reset(); }

  // Identity compares the target, so two handles to the same destroyed target stay equal.
  template <class U>
  bool operator==(const Handle<U>& o) const {
    return !p_.owner_before(o.weak()) && !o.weak().owner_before(p_);
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  const std::weak_ptr<T>& weak() const { return p_; }
  std::shared_ptr<T> lock() const {
    auto s = p_.lock();
    return s && s->alive() ? s : nullptr;
  }

 private:
  std::weak_ptr<T> p_;
};

// Handle to a component of type T from a handle or pointer to one of its bases.
template <class T, class U>
Handle<T> handleCast(const Handle<U>& h) {
  return Handle<T>(std::dynamic_pointer_cast<T>(h.weak().lock()));
}

}  // namespace pc
