// A picture-box control added to a form at run time: a named drawing surface that shares
// the form's twips coordinates. It has no platform window of its own.
#pragma once

#include <string>

#include "toolkit/drawing_surface.h"

namespace toolkit {

class Form;
class Picture;

class PictureBox {
 public:
  PictureBox(Form& container, std::string name);

  const std::string& Name() const { return name_; }
  float Left() const { return left_; }
  float Top() const { return top_; }
  float Width() const { return width_; }
  float Height() const { return height_; }
  void SetLeft(float twips) { left_ = twips; }
  void SetTop(float twips) { top_ = twips; }
  void SetWidth(float twips);
  void SetHeight(float twips);
  int BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(int style) { borderStyle_ = style; }
  int Appearance() const { return appearance_; }
  void SetAppearance(int appearance) { appearance_ = appearance; }
  gdi::COLORREF BackColor() const { return backColor_; }
  void SetBackColor(gdi::COLORREF colour) { backColor_ = colour; }
  bool AutoRedraw() const { return autoRedraw_; }
  void SetAutoRedraw(bool on) { autoRedraw_ = on; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  Form& Container() const { return *container_; }
  void SetContainer(Form& form) { container_ = &form; }

  void Clear();
  gdi::HDC hdc();
  // Draws a picture at (x, y) twips, natural size, SRCCOPY, within the clip region.
  void PaintPicture(Picture& picture, float x, float y);
  // The surface's device context if anything has been drawn, else kNoDC.
  gdi::HDC ExistingDC() const { return surface_.Existing(); }

 private:
  void ResizeSurface();

  Form* container_;
  std::string name_;
  float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  int borderStyle_ = 1;
  int appearance_ = 1;
  gdi::COLORREF backColor_ = 0x00C0C0C0;
  bool autoRedraw_ = false;
  bool visible_ = true;
  DrawingSurface surface_;
};

}  // namespace toolkit
