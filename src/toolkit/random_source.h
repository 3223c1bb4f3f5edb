// The program's one generator of uniform reals in [0, 1). Re-seeding mixes the clock into
// the current state and never restarts the sequence.
#pragma once

#include <cstdint>

namespace toolkit {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual double Next();
  virtual void Reseed(double clockSeconds);

 protected:
  std::uint64_t state_ = 0x853c49e6748fea9bULL;
};

}  // namespace toolkit
