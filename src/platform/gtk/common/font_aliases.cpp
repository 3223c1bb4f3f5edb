#include "platform/gtk/common/font_aliases.h"

#include <fontconfig/fontconfig.h>

namespace gtk_backend {

namespace {

// "prefer" puts the stand-in ahead of the requested name, so it wins over the generic
// fallbacks the system configuration appends; "default" keeps the face's kind where the
// stand-in is missing too: a serif for the Mincho and Times faces, a sans for the Gothic.
constexpr char kAliases[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <alias binding="same">
    <family>ＭＳ Ｐ明朝</family>
    <prefer><family>IPAPMincho</family></prefer>
    <default><family>serif</family></default>
  </alias>
  <alias binding="same">
    <family>Times New Roman</family>
    <prefer><family>Liberation Serif</family></prefer>
    <default><family>serif</family></default>
  </alias>
  <alias binding="same">
    <family>MS UI Gothic</family>
    <prefer><family>IPAPGothic</family></prefer>
    <default><family>sans-serif</family></default>
  </alias>
</fontconfig>
)";

}  // namespace

void LoadFontAliases() {
  FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(kAliases),
                                 FcTrue);
}

}  // namespace gtk_backend
