// File reading and atomic writing.
#include "file_io.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#include "compile_error.h"

namespace fs = std::filesystem;

namespace tdwc {

namespace {

std::string errno_reason(const char* fallback) {
    return errno != 0 ? std::generic_category().message(errno) : std::string(fallback);
}

fs::path temporary_beside(const fs::path& target) {
    std::random_device random;
    const auto tag = std::to_string(std::uniform_int_distribution<uint32_t>()(random));
    fs::path name = target.filename();
    name += ".tdwc-" + tag + ".tmp";
    return target.parent_path() / name;
}

}  // namespace

std::string display_path(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

bool try_read_file(const fs::path& path, std::string& bytes, std::string& reason) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    if (fs::is_directory(status)) {
        reason = "it is a directory";
        return false;
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = errno_reason("cannot open the file");
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        reason = "read error";
        return false;
    }
    return true;
}

std::string read_file(const fs::path& path, std::string_view what) {
    std::string bytes, reason;
    if (!try_read_file(path, bytes, reason))
        throw CompileError("cannot read " + std::string(what) + " \"" + display_path(path) + "\": " + reason);
    return bytes;
}

void write_file_atomically(const fs::path& path, std::string_view bytes, const fs::path* permissions_from) {
    auto fail = [&](const std::string& reason) -> CompileError {
        return CompileError("cannot write \"" + display_path(path) + "\": " + reason);
    };
    std::error_code ec;
    const fs::path temporary = temporary_beside(path);
    {
        errno = 0;
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) throw fail(errno_reason("cannot create a file in its directory"));
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (out.fail()) {
            const std::string reason = errno_reason("write error");
            fs::remove(temporary, ec);
            throw fail(reason);
        }
    }
    if (permissions_from) {
        const fs::file_status source = fs::status(*permissions_from, ec);
        if (!ec) fs::permissions(temporary, source.permissions() | fs::perms::owner_read | fs::perms::owner_write, ec);
    }
    fs::rename(temporary, path, ec);
    if (ec) {
        const std::string reason = ec.message();
        fs::remove(temporary, ec);
        throw fail(reason);
    }
}

}  // namespace tdwc
