// Something a backend switches off while a menu or a modal dialog runs its own loop: the
// first Hold switches it off, the last one to end switches it back on.
#pragma once

namespace platform {

class HeldDuringNestedLoops {
 public:
  class Hold {
   public:
    explicit Hold(HeldDuringNestedLoops& held) : held_(held) {
      if (held_.holds_++ == 0) held_.Enable(false);
    }
    ~Hold() {
      if (--held_.holds_ == 0) held_.Enable(true);
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    HeldDuringNestedLoops& held_;
  };

 protected:
  HeldDuringNestedLoops() = default;
  ~HeldDuringNestedLoops() = default;
  bool Held() const { return holds_ > 0; }
  virtual void Enable(bool on) = 0;

 private:
  int holds_ = 0;
};

}  // namespace platform
