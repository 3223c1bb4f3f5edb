// Our handle types and the real GDI and USER handles they stand for. GDI and USER handles
// are 32-bit values even in 64-bit processes: only the low 32 bits count, and the system
// takes them zero- or sign-extended alike (Wine hands out zero-extended ones). Ours are
// always the sign-extended value, so they fit a signed 32-bit integer, come back exact from
// decimal text, and compare equal however the system spelled them.
#pragma once

#include <cstdint>
#include <type_traits>

#include "windows_api.h"

namespace gdi_win32 {

// The part of a handle that names the object; use it to key tables of handles.
template <class Handle>
std::int32_t Key(Handle handle) {
  std::uintptr_t bits;
  if constexpr (std::is_pointer_v<Handle>) {
    bits = reinterpret_cast<std::uintptr_t>(handle);
  } else {
    bits = static_cast<std::uintptr_t>(handle);
  }
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
}

template <class Native, class Ours>
Native ToNative(Ours handle) {
  return reinterpret_cast<Native>(static_cast<std::intptr_t>(Key(handle)));
}

template <class Ours, class Native>
Ours FromNative(Native handle) {
  return Ours{static_cast<std::intptr_t>(Key(handle))};
}

inline ::HRGN Native(gdi::HRGN h) { return ToNative<::HRGN>(h); }
inline ::HBRUSH Native(gdi::HBRUSH h) { return ToNative<::HBRUSH>(h); }
inline ::HDC Native(gdi::HDC h) { return ToNative<::HDC>(h); }
inline ::HWND Native(gdi::HWND h) { return ToNative<::HWND>(h); }

inline gdi::HRGN Ours(::HRGN h) { return FromNative<gdi::HRGN>(h); }
inline gdi::HBRUSH Ours(::HBRUSH h) { return FromNative<gdi::HBRUSH>(h); }
inline gdi::HDC Ours(::HDC h) { return FromNative<gdi::HDC>(h); }
inline gdi::HWND Ours(::HWND h) { return FromNative<gdi::HWND>(h); }

}  // namespace gdi_win32
