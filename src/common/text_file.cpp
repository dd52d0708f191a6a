#include "common/text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iconv.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace xhc {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string convert(std::string_view in, const char* to, const char* from)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(in);
    std::string out;
    out.resize(in.size() * 4 + 16);
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0) {
        const std::size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        if (r != static_cast<std::size_t>(-1))
            break;
        if (errno == E2BIG) {
            const std::size_t used = static_cast<std::size_t>(outPtr - out.data());
            out.resize(out.size() * 2);
            outPtr = out.data() + used;
            outLeft = out.size() - used;
            continue;
        }
        // An unconvertible or broken sequence: one '?' for the character, then go on.
        if (outLeft == 0) {
            const std::size_t used = static_cast<std::size_t>(outPtr - out.data());
            out.resize(out.size() * 2);
            outPtr = out.data() + used;
            outLeft = out.size() - used;
        }
        *outPtr++ = '?';
        --outLeft;
        std::size_t skip = 1;
        if (std::strcmp(from, "UTF-8") == 0) {
            const auto lead = static_cast<unsigned char>(*inPtr);
            skip = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            if (skip > inLeft)
                skip = inLeft;
        }
        inPtr += skip;
        inLeft -= skip;
    }
    iconv_close(cd);
    out.resize(static_cast<std::size_t>(outPtr - out.data()));
    return out;
}

// Converts without replacing anything; false when a sequence is broken or unconvertible.
bool convertStrict(std::string_view in, const char* to, const char* from, std::string& out)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    out.assign(in.size() * 4 + 16, '\0');
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    bool ok = true;
    while (inLeft > 0) {
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1))
            break;
        if (errno != E2BIG) {
            ok = false;
            break;
        }
        const std::size_t used = static_cast<std::size_t>(outPtr - out.data());
        out.resize(out.size() * 2);
        outPtr = out.data() + used;
        outLeft = out.size() - used;
    }
    // Flush any shift state; glibc's converters for these encodings have none, but be exact.
    if (ok && iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
        ok = false;
    iconv_close(cd);
    out.resize(static_cast<std::size_t>(outPtr - out.data()));
    return ok;
}

constexpr std::string_view kUtf16Le = "\xFF\xFE";
constexpr std::string_view kUtf16Be = "\xFE\xFF";

std::string errnoText(int err)
{
    return std::strerror(err);
}

// The fault a test has asked writeFileAtomic to meet (failFileWritesForTesting).
int injectedWriteError = 0;
std::size_t injectedWriteAfter = 0;

ssize_t writeSome(int fd, const char* data, std::size_t size, std::size_t alreadyWritten)
{
    if (injectedWriteError != 0) {
        if (alreadyWritten >= injectedWriteAfter) {
            errno = injectedWriteError;
            return -1;
        }
        size = std::min(size, injectedWriteAfter - alreadyWritten);
    }
    return ::write(fd, data, size);
}

}  // namespace

bool isValidUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + n >= s.size())
            return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) ||
            cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

DecodedText decodeText(std::string_view bytes)
{
    if (bytes.substr(0, 2) == kUtf16Le)
        return {convert(bytes.substr(2), "UTF-8", "UTF-16LE"), TextEncoding::Utf16LeBom};
    if (bytes.substr(0, 2) == kUtf16Be)
        return {convert(bytes.substr(2), "UTF-8", "UTF-16BE"), TextEncoding::Utf16BeBom};
    if (bytes.substr(0, 3) == kBom)
        return {std::string(bytes.substr(3)), TextEncoding::Utf8Bom};
    if (isValidUtf8(bytes))
        return {std::string(bytes), TextEncoding::Utf8};
    std::string gbk;
    if (convertStrict(bytes, "UTF-8", "GBK", gbk))
        return {gbk, TextEncoding::Gbk};
    return {convert(bytes, "UTF-8", "GB18030"), TextEncoding::Gbk};
}

std::string encodeText(std::string_view utf8, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return std::string(utf8);
    case TextEncoding::Utf8Bom:
        return std::string(kBom) + std::string(utf8);
    case TextEncoding::Gbk:
        return convert(utf8, "GBK", "UTF-8");
    case TextEncoding::Utf16LeBom:
        return std::string(kUtf16Le) + convert(utf8, "UTF-16LE", "UTF-8");
    case TextEncoding::Utf16BeBom:
        return std::string(kUtf16Be) + convert(utf8, "UTF-16BE", "UTF-8");
    }
    return std::string(utf8);
}

std::optional<DecodedText> decodeTextStrict(std::string_view bytes)
{
    DecodedText out;
    if (bytes.substr(0, 2) == kUtf16Le || bytes.substr(0, 2) == kUtf16Be) {
        const bool le = bytes.substr(0, 2) == kUtf16Le;
        const std::string_view body = bytes.substr(2);
        if (body.size() % 2 != 0 ||
            !convertStrict(body, "UTF-8", le ? "UTF-16LE" : "UTF-16BE", out.utf8))
            return std::nullopt;
        out.encoding = le ? TextEncoding::Utf16LeBom : TextEncoding::Utf16BeBom;
        return out;
    }
    if (bytes.substr(0, 3) == kBom) {
        if (!isValidUtf8(bytes.substr(3)))
            return std::nullopt;
        return DecodedText{std::string(bytes.substr(3)), TextEncoding::Utf8Bom};
    }
    if (isValidUtf8(bytes))
        return DecodedText{std::string(bytes), TextEncoding::Utf8};
    // GBK first: it is what the files are written in, and it reads its own 0x80 (the euro
    // sign of the Windows code page) that GB18030 refuses. GB18030 then takes the
    // four-byte characters GBK lacks.
    out.encoding = TextEncoding::Gbk;
    if (convertStrict(bytes, "UTF-8", "GBK", out.utf8))
        return out;
    if (!convertStrict(bytes, "UTF-8", "GB18030", out.utf8))
        return std::nullopt;
    out.encoding = TextEncoding::Gbk;
    return out;
}

std::string encodeTextLossless(std::string_view utf8, TextEncoding& encoding)
{
    std::string out;
    switch (encoding) {
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
        return encodeText(utf8, encoding);
    case TextEncoding::Utf16LeBom:
    case TextEncoding::Utf16BeBom:
        if (isValidUtf8(utf8))
            return encodeText(utf8, encoding);
        break;
    case TextEncoding::Gbk:
        if (convertStrict(utf8, "GBK", "UTF-8", out))
            return out;
        break;
    }
    encoding = TextEncoding::Utf8;
    return std::string(utf8);
}

std::string readFileBytes(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw FileError("Cannot open file \"" + path + "\". " + errnoText(errno));
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw FileError("Cannot open file \"" + path + "\". " + errnoText(EISDIR));
    }
    std::string out;
    if (S_ISREG(st.st_mode) && st.st_size > 0) {
        // A regular file is read straight into its string: a large price file is copied once.
        out.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        while (got < out.size()) {
            const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                const int err = errno;
                ::close(fd);
                throw FileError("Cannot open file \"" + path + "\". " + errnoText(err));
            }
            if (n == 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        out.resize(got);
    }
    // The rest (a file that grew, a pipe, a special file) in blocks.
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(fd);
            throw FileError("Cannot open file \"" + path + "\". " + errnoText(err));
        }
        if (n == 0)
            break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

void writeFileAtomic(const std::string& path, std::string_view bytes)
{
    static std::mt19937 gen{std::random_device{}()};
    const std::string temp = path + ".tmp" + std::to_string(gen() % 1000000);
    int fd = -1;
    if (injectedWriteError != 0 && injectedWriteAfter == 0)
        errno = injectedWriteError;
    else
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        throw FileError("Cannot create file \"" + path + "\". " + errnoText(errno));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = writeSome(fd, bytes.data() + done, bytes.size() - done, done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            throw FileError("Unable to write to " + path + ". " + errnoText(err));
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 && errno != EINVAL) {
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        throw FileError("Unable to write to " + path + ". " + errnoText(err));
    }
    ::close(fd);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        throw FileError("Cannot create file \"" + path + "\". " + errnoText(err));
    }
}

void failFileWritesForTesting(int error, std::size_t bytesWritten)
{
    injectedWriteError = error;
    injectedWriteAfter = bytesWritten;
}

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::string current;
    bool pending = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(current);
            current.clear();
            pending = false;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            current += c;
            pending = true;
        }
    }
    if (pending)
        lines.push_back(current);
    return lines;
}

std::string joinPath(const std::string& dir, const std::string& name)
{
    if (dir.empty())
        return name;
    if (dir.back() == '/')
        return dir + name;
    return dir + "/" + name;
}

}  // namespace xhc
