# Flags of every build but the fuzz one: Debian's hardening for the Linux programs and the
# Windows equivalents for the exe, and no trace of the folders or the time of the build, so
# that two builds of one commit give the same bytes.
function(glimmerfall_build_flags)
  # __FILE__ and the debug information name the sources relative to the tree; the build
  # folder is matched first, being inside it.
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
    -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
  if(WIN32)
    # ASLR (with a high-entropy address space), DEP, and no link time in the PE header.
    add_link_options(-Wl,--dynamicbase -Wl,--high-entropy-va -Wl,--nxcompat
      -Wl,--no-insert-timestamp)
    return()
  endif()
  # The fortified functions check only where the compiler optimises.
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security
    $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON PARENT_SCOPE)
  include(CheckPIESupported)
  check_pie_supported()
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endfunction()
