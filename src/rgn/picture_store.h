// frm_RGN_Picture: the hidden form that holds the pictures, by shape number.
// It is loaded on the first picture drawn and never shown.
#pragma once

#include <memory>

#include "toolkit/form.h"
#include "toolkit/picture.h"

namespace rgn {

class PictureStore : public toolkit::Form {
 public:
  explicit PictureStore(toolkit::App& app);
  ~PictureStore() override;

  // The picture of a stored shape; loads the store. Raises an out-of-range error for other numbers.
  toolkit::Picture& PictureOf(int shape);

 protected:
  void OnLoad() override;
  void OnUnload() override;

 private:
  std::unique_ptr<toolkit::Picture> rocket_;
  std::unique_ptr<toolkit::Picture> mound_;
};

}  // namespace rgn
