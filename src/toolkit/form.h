// A top-level window with fixed properties, child picture boxes and event handlers. It is
// loaded on first use; unloading asks QueryUnload first.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "toolkit/drawing_surface.h"
#include "toolkit/icon.h"
#include "toolkit/picture_box.h"

namespace toolkit {

class App;
class Picture;

enum UnloadMode : int { kUnloadFromControlMenu = 0, kUnloadFromCode = 1 };

class Form : private platform::WindowListener {
 public:
  Form(App& app, std::string name);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& Name() const { return name_; }
  App& Application() { return app_; }
  bool IsLoaded() const { return loaded_; }

  // Loads the form if it is not loaded: creates its window and runs OnLoad.
  void Load();
  // Runs OnQueryUnload, then closes the window unless cancelled. Nothing when not loaded.
  void Unload(int unloadMode = kUnloadFromCode);
  void Show();
  void Hide();
  bool Visible();
  void SetVisible(bool visible);

  // Position and size in twips.
  float Left();
  float Top();
  float Width();
  float Height();
  void SetLeft(float twips);
  void SetTop(float twips);
  void SetWidth(float twips);
  void SetHeight(float twips);
  void Move(float left, float top);
  void Move(float left, float top, float width, float height);

  gdi::COLORREF BackColor() const { return backColor_; }
  void SetBackColor(gdi::COLORREF colour);
  bool AutoRedraw() const { return autoRedraw_; }
  void SetAutoRedraw(bool on) { autoRedraw_ = on; }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }

  // Clears the back buffer to the background colour.
  void Clear();
  // Draws a picture at (x, y) twips, natural size, SRCCOPY, within the clip region.
  void PaintPicture(Picture& picture, float x, float y);
  gdi::HWND hwnd();
  gdi::HDC hdc();
  void SetIcon(const Icon& icon);
  // The window's tooltip, shown in the user's language.
  void SetToolTipText(const std::string& text);

  // Picture boxes added at run time; adding a name that exists raises an error, and so
  // does looking up a name that does not.
  PictureBox& AddPictureBox(const std::string& name);
  PictureBox& Control(const std::string& name);

 protected:
  // A form whose window the platform makes itself, as a modal dialog, has none of its own.
  virtual bool HasPlatformWindow() const { return true; }

  // The position and size the form is designed with; it takes effect when it loads.
  void SetDesignRectangle(float left, float top, float width, float height);

  virtual void OnLoad() {}
  virtual void OnMouseDown(int /*button*/, int /*shift*/, float /*x*/, float /*y*/) {}
  virtual void OnQueryUnload(bool& /*cancel*/, int /*unloadMode*/) {}
  // The unload goes ahead: release what the form holds.
  virtual void OnUnload() {}

 private:
  // A press in client pixels, handed on as MouseDown in twips.
  void OnMousePress(int button, int x, int y) override;
  void OnCloseRequest() override;
  bool HasWindow() const { return window_ != gdi::HWND{0}; }
  void ApplyBounds();
  void Repaint();

  App& app_;
  std::string name_;
  bool loaded_ = false;
  gdi::HWND window_{0};  // none for a form without a platform window
  bool visible_ = false;
  float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  gdi::COLORREF backColor_ = 0x00F0F0F0;
  bool autoRedraw_ = false;
  std::string tag_;
  std::string caption_;
  DrawingSurface surface_;
  gdi::HDC backBuffer_ = gdi::kNoDC;  // what the window was last told to repaint from
  std::vector<std::unique_ptr<PictureBox>> controls_;
};

}  // namespace toolkit
