/*
 * Tests ui::UnloadAllBut on a bare app and desktop, without starting the program. Each form writes
 * its name to a shared log when asked to unload, so the log shows which forms were asked, in what
 * order and how often. A hook run during that query lets a form unload, destroy or load others in
 * the middle of the pass.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_desktop.h"
#include "toolkit/app.h"
#include "toolkit/form.h"
#include "ui/unload_others.h"

namespace {

// A form that logs its unload queries and can do something else while asked.
class LoggingForm : public toolkit::Form {
 public:
  LoggingForm(toolkit::App& app, std::string name, std::vector<std::string>& log)
      : Form(app, std::move(name)), log_(log) {}

  std::function<void()> whileQueried;
  bool refuse = false;

 protected:
  // Logs before running the hook, so entries made by nested unloads follow this form's own. An
  // unexpected unload mode changes the entry and so fails the log comparison.
  void OnQueryUnload(bool& cancel, int unloadMode) override {
    log_.push_back(Name() + (unloadMode == toolkit::kUnloadFromCode ? "" : " (not from code)"));
    if (whileQueried) whileQueried();
    cancel = refuse;
  }

 private:
  std::vector<std::string>& log_;
};

class UnloadOthers : public ::testing::Test {
 protected:
  LoggingForm& Make(const std::string& name) {
    // Forms are held by pointer, so the returned reference stays valid when the vector grows, even
    // from inside a hook.
    forms_.push_back(std::make_unique<LoggingForm>(app, name, log));
    forms_.back()->Load();
    return *forms_.back();
  }
  // Destroys the form as releasing its owner would.
  void Destroy(LoggingForm& form) {
    std::erase_if(forms_, [&](const auto& owned) { return owned.get() == &form; });
  }

  std::vector<std::string> LoadedNames() {
    std::vector<std::string> names;
    for (const toolkit::Form* form : app.LoadedForms()) names.push_back(form->Name());
    return names;
  }

  headless::HeadlessDesktop desktop;
  toolkit::App app{desktop};
  std::vector<std::string> log;

 private:
  // Declared last and so destroyed first, while the app and the log that the forms refer to still
  // exist.
  std::vector<std::unique_ptr<LoggingForm>> forms_;
};

TEST_F(UnloadOthers, UnloadsEveryOtherFormOnceByExactName) {
  Make("Form1");
  Make("frmMenu");
  // This name and the next differ from the kept one by case and by a suffix, so a loose comparison
  // would spare them.
  Make("frmmenu");
  Make("frmMenu2");
  Make("frmRGNCommon");
  Make("frmRGNCommon");

  ui::UnloadAllBut(app, "frmMenu");

  EXPECT_EQ(log, (std::vector<std::string>{"Form1", "frmmenu", "frmMenu2", "frmRGNCommon",
                                           "frmRGNCommon"}));
  EXPECT_EQ(LoadedNames(), std::vector<std::string>{"frmMenu"});
}

TEST_F(UnloadOthers, SkipsFormsThatSideEffectsUnloadedOrDestroyed) {
  LoggingForm& pad = Make("Form1");
  LoggingForm& closedByPad = Make("frmRGNCommon");
  LoggingForm& destroyedByPad = Make("frmRGNCommon");
  Make("frmHYU");
  // One form is unloaded but still exists, the other is gone altogether, so the pass must not
  // touch a pointer to it afterwards. The single frmRGNCommon entry in the log comes from the
  // Unload call here.
  pad.whileQueried = [&] {
    closedByPad.Unload();
    Destroy(destroyedByPad);
  };

  ui::UnloadAllBut(app, "frmMenu");

  EXPECT_EQ(log, (std::vector<std::string>{"Form1", "frmRGNCommon", "frmHYU"}));
  EXPECT_TRUE(LoadedNames().empty());
}

TEST_F(UnloadOthers, GoesOverTheFormsLoadedWhenItStarts) {
  LoggingForm& stubborn = Make("frm_Version");
  stubborn.refuse = true;
  LoggingForm& loader = Make("Form1");
  loader.whileQueried = [&] { Make("frmLate"); };

  ui::UnloadAllBut(app, "frmMenu");

  // The form that refused stays, and is not asked again; the one loaded meanwhile stays.
  EXPECT_EQ(log, (std::vector<std::string>{"frm_Version", "Form1"}));
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"frm_Version", "frmLate"}));
}

}  // namespace
