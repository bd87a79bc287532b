/*
 * Creates a uniquely named folder under the system temp path and removes it recursively on
 * destruction; writeFile and readFile move whole files as raw bytes.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ombrelune-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so the string must be writable and then holds
    // the real path.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    mPath = pattern;
}

TempDir::~TempDir() {
    // The error_code overload keeps the destructor from throwing.
    std::error_code ec;
    std::filesystem::remove_all(mPath, ec);
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testsupport
