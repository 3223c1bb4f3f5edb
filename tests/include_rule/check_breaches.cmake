# The include rule finds every breach in a small tree of product folders, and nothing else.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/product_includes.cmake)
glimmerfall_product_include_breaches(${CMAKE_CURRENT_LIST_DIR}/src found)
set(expected
  "app/reaches_out.cpp: includes \"platform/platform.h\""
  "app/reaches_out.cpp: includes \"ui/menu_holder.h\""
  "app/reaches_out.cpp: includes <gtk/gtk.h>"
  "app/reaches_out.cpp: names platform::"
  "rgn/reaches_up.h: includes \"fireworks/firework_context.h\""
  "rgn/reaches_up.h: includes \"platform/headless/headless_desktop.h\""
  "ui/reaches_across.h: includes \"app/launch_pad.h\""
  "ui/reaches_across.h: includes \"nearby.h\"")
if(NOT found STREQUAL expected)
  list(JOIN found "\n  " found)
  list(JOIN expected "\n  " expected)
  message(FATAL_ERROR "Found:\n  ${found}\nExpected:\n  ${expected}")
endif()
