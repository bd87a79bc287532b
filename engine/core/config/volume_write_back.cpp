#include "core/config/volume_write_back.h"

#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace fs = std::filesystem;

namespace {

using CompactWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// Copies the parse events into the writer, except that the value of the first
// "defaultVol" member of the top-level object is written as the volume (a
// nested value there is skipped whole). Working on the event stream keeps the
// rewrite free of recursion however deep the file nests.
class VolumeFilter {
public:
    VolumeFilter(CompactWriter& writer, double volume) : mWriter(writer), mVolume(volume) {}

    bool Null() { return scalar([this] { return mWriter.Null(); }); }
    bool Bool(bool b) { return scalar([&] { return mWriter.Bool(b); }); }
    bool Int(int i) { return scalar([&] { return mWriter.Int(i); }); }
    bool Uint(unsigned u) { return scalar([&] { return mWriter.Uint(u); }); }
    bool Int64(int64_t i) { return scalar([&] { return mWriter.Int64(i); }); }
    bool Uint64(uint64_t u) { return scalar([&] { return mWriter.Uint64(u); }); }
    bool Double(double d) { return scalar([&] { return mWriter.Double(d); }); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) {
        return scalar([&] { return mWriter.RawNumber(s, n, copy); });
    }
    bool String(const char* s, rapidjson::SizeType n, bool copy) {
        return scalar([&] { return mWriter.String(s, n, copy); });
    }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) {
        if (mSkipDepth) return true;
        // Depth 1 means directly inside the root object, because the root's StartObject raises
        // mDepth from 0 to 1. The key itself is still written, so only its value changes.
        if (mDepth == 1 && !mReplaced && n == 10 && std::memcmp(s, "defaultVol", 10) == 0) mPending = true;
        return mWriter.Key(s, n, copy);
    }
    bool StartObject() { return open([this] { return mWriter.StartObject(); }); }
    bool EndObject(rapidjson::SizeType n) { return close([&] { return mWriter.EndObject(n); }); }
    bool StartArray() { return open([this] { return mWriter.StartArray(); }); }
    bool EndArray(rapidjson::SizeType n) { return close([&] { return mWriter.EndArray(n); }); }

private:
    // The replacement for the pending value, written once.
    bool replace() {
        mPending = false;
        mReplaced = true;
        return mWriter.Double(mVolume);
    }
    template <typename Write>
    bool scalar(Write write) {
        if (mSkipDepth) return true;
        return mPending ? replace() : write();
    }
    template <typename Write>
    bool open(Write write) {
        ++mDepth;
        if (mSkipDepth) return true;
        // Example with a volume of 0.5: in {"a":1,"defaultVol":{"x":[2]},"b":3} the inner object
        // opens at depth 2, so mSkipDepth becomes 2 and 0.5 is written in its place. "x", the
        // array and 2 are dropped, and the EndArray at depth 3 is ignored. The EndObject at depth
        // 2 clears the skip, and the output is {"a":1,"defaultVol":0.5,"b":3}.
        if (mPending) {
            mSkipDepth = mDepth;
            return replace();
        }
        return write();
    }
    template <typename Write>
    bool close(Write write) {
        // mDepth is lowered even while skipping, so depths stay matched with open() and the skip
        // ends exactly at the close of the value that started it.
        const unsigned depth = mDepth--;
        if (mSkipDepth) {
            if (depth == mSkipDepth) mSkipDepth = 0;
            return true;
        }
        return write();
    }

    CompactWriter& mWriter;
    double mVolume;
    unsigned mDepth = 0;
    unsigned mSkipDepth = 0;  // depth of the value being skipped, 0 for none
    bool mPending = false;
    bool mReplaced = false;
};

// The file the path names: the target of a link (followed to its end), else
// the path itself.
fs::path realFile(const std::string& path) {
    std::error_code error;
    if (fs::is_symlink(path, error)) {
        const fs::path target = fs::canonical(path, error);
        if (!error) return target;
    }
    return path;
}

fs::path tempBeside(const fs::path& file) {
    fs::path temp = file;
    temp += ".tmp";
    return temp;
}

}  // namespace

bool writeVolumeBack(const std::string& path, float volume) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        std::cerr << "Failed to open input file." << std::endl;
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    in.close();
    std::string text = content.str();
    // The byte order mark is removed before parsing and is not written back.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);

    rapidjson::StringBuffer buffer;
    CompactWriter writer(buffer);
    // The float is widened to double, so a value like 0.7f is written with the digits of its
    // double value rather than as 0.7.
    VolumeFilter filter(writer, static_cast<double>(volume));
    rapidjson::Reader reader;
    rapidjson::StringStream stream(text.c_str());
    const rapidjson::ParseResult parsed = reader.Parse<rapidjson::kParseIterativeFlag>(stream, filter);
    // StringStream stops at the first NUL byte, so comparing Tell() with the text length rejects a
    // file with an embedded NUL instead of writing back a cut copy.
    if (parsed.IsError() || stream.Tell() < text.size()) {
        std::cerr << "Failed to parse JSON." << std::endl;
        return false;
    }

    // A linked configuration is rewritten where it really lives, keeping the
    // link, and the new file gets the old one's permissions.
    const fs::path target = realFile(path);
    const fs::path temp = tempBeside(target);
    std::error_code error;
    const fs::perms mode = fs::status(target, error).permissions();
    const bool haveMode = !error;
    {
        std::ofstream out(temp, std::ios::trunc | std::ios::binary);
        if (!out.is_open()) {
            std::cerr << "Failed to open output file." << std::endl;
            return false;
        }
        out.write(buffer.GetString(), static_cast<std::streamsize>(buffer.GetSize()));
        out.close();
        // Checking the stream after close catches a failed write or flush, not just a failed open;
        // the partial temporary file is then deleted and the original stays as it was.
        if (!out) {
            std::cerr << "Failed to open output file." << std::endl;
            fs::remove(temp, error);
            return false;
        }
    }
    if (haveMode) fs::permissions(temp, mode, fs::perm_options::replace, error);
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        std::cerr << "Failed to open output file." << std::endl;
        fs::remove(temp, error);
        return false;
    }
    return true;
}

void removeVolumeWriteBackLeftover(const std::string& path) {
    std::error_code error;
    // Both names are tried because writeVolumeBack puts the temporary file beside the link target,
    // while the given path may be the link itself; errors such as a missing file are absorbed by
    // the error code.
    fs::remove(tempBeside(path), error);
    fs::remove(tempBeside(realFile(path)), error);
}
