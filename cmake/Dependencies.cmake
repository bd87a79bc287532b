# All dependencies are Debian 12 packages.
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED)
find_package(glfw3 3.3 REQUIRED)
find_package(GLEW REQUIRED)
find_package(Freetype REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(glm REQUIRED)
find_package(RapidJSON REQUIRED)
find_package(OpenAL REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# Debian ships Dear ImGui as a static, position-independent archive. An imported
# STATIC target keeps it ahead of the shared libraries it uses on the link line
# (Debian links with --as-needed).
find_library(IMGUI_ARCHIVE NAMES libimgui.a REQUIRED)
add_library(imgui::imgui STATIC IMPORTED)
set_target_properties(imgui::imgui PROPERTIES
  IMPORTED_LOCATION ${IMGUI_ARCHIVE}
  INTERFACE_INCLUDE_DIRECTORIES "/usr/include/imgui;/usr/include/imgui/backends"
  INTERFACE_LINK_LIBRARIES "PkgConfig::STB;Freetype::Freetype;glfw;OpenGL::GL;${CMAKE_DL_LIBS}")
