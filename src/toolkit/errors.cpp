#include "toolkit/errors.h"

#include "toolkit/app.h"

namespace toolkit {

void ReportAndEnd(App& app, const std::string& message) {
  app.ShowMessage(message);
  app.End();
}

}  // namespace toolkit
