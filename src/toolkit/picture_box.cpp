/*
 * Draws into a bitmap of its own, with sizes and positions given in twips and scaled by the screen
 * of its container's application. Unlike a form's drawing, this asks for no repaint.
 */
#include "toolkit/picture_box.h"

#include "toolkit/app.h"
#include "toolkit/form.h"
#include "toolkit/screen.h"

namespace toolkit {

PictureBox::PictureBox(Form& container, std::string name)
    : container_(&container), name_(std::move(name)) {}

void PictureBox::SetWidth(float twips) {
  width_ = twips;
  ResizeSurface();
}

void PictureBox::SetHeight(float twips) {
  height_ = twips;
  ResizeSurface();
}

// Has no effect before the first drawing; the bitmap made then is filled with backColor_ anyway.
void PictureBox::Clear() { surface_.Clear(backColor_); }

gdi::HDC PictureBox::hdc() { return surface_.hdc(backColor_); }

void PictureBox::PaintPicture(Picture& picture, float x, float y) {
  auto& screen = container_->Application().Screen();
  surface_.PaintPicture(picture, Screen::TwipsToPixelOffset(x, screen.TwipsPerPixelX()),
                        Screen::TwipsToPixelOffset(y, screen.TwipsPerPixelY()), backColor_);
}

// Works out both dimensions again on either change. While one of them is zero pixels, hdc() gives
// kNoDC and PaintPicture draws nothing.
void PictureBox::ResizeSurface() {
  auto& screen = container_->Application().Screen();
  surface_.Resize(Screen::TwipsToPixelSize(width_, screen.TwipsPerPixelX()),
                  Screen::TwipsToPixelSize(height_, screen.TwipsPerPixelY()), backColor_);
}

}  // namespace toolkit
