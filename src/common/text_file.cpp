/*
 * Converts text between UTF-8 and the file encodings the program meets (UTF-8 with or without a
 * mark, UTF-16 with a mark, GBK and GB18030) through iconv, and performs the file input and output
 * around those conversions. Reading runs readFileBytes and then decodeTextStrict. Writing runs
 * encodeTextLossless and then writeFileAtomic, which fills a temporary file beside the real
 * target, syncs it and renames it over the target. Failures become FileError carrying an errno,
 * which fileErrorText and errorReasonText turn into Chinese messages. A process-wide injected
 * fault set by failFileWritesForTesting makes writes fail at a chosen byte count, and
 * removeStaleTemporaries clears temporary files that were left behind.
 */
#include "common/text_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <cstring>
#include <fcntl.h>
#include <iconv.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace xhc {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Lenient conversion. When iconv cannot open the encoding pair, the input comes back unchanged.
// Each bad or unconvertible sequence becomes one '?'. The output buffer starts at four times the
// input plus 16 bytes and doubles whenever iconv reports E2BIG.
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
        // iconv returns something other than -1 only after it has consumed all the input, so that
        // result ends the loop.
        if (r != static_cast<std::size_t>(-1))
            break;
        if (errno == E2BIG) {
            const std::size_t used = static_cast<std::size_t>(outPtr - out.data());
            out.resize(out.size() * 2);
            // The pointers are rebased after resize because the buffer may have moved.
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
        // Only UTF-8 input has its skip sized by the lead byte, so one bad character gives one
        // '?'. For example, a lead byte of 0xE4 skips 3 bytes. Other source encodings skip one
        // byte at a time, and the skip is clamped so it never runs past the input.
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
    // The buffer starts at four output bytes per input byte plus slack and grows only on E2BIG.
    out.assign(in.size() * 4 + 16, '\0');
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    bool ok = true;
    while (inLeft > 0) {
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1))
            break;
        // Any error other than running out of room fails the whole conversion, including EILSEQ
        // and a sequence cut off at the end.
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
    // On failure, `out` still holds whatever was converted before the fault.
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

// With a fault injected, writes are capped so that exactly injectedWriteAfter bytes succeed, and
// the next write returns -1 with the injected errno. For example, with the limit at 10, a
// 4096-byte write writes 10 bytes and the following call fails.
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

// Besides bad lead and continuation bytes, this rejects overlong forms, surrogates and values
// above U+10FFFF. For example, C0 80 decodes to 0 with n == 1 and fails the < 0x80 check.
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
        // The last continuation byte must lie inside the text, so a character running past the end
        // fails.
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

// Returns the length without a final incomplete character. For bytes ending E4 B8, the lead byte
// E4 needs 3 bytes but only 2 remain, so the length drops to just before E4. A complete tail keeps
// the full length, and so does a run of four continuation bytes at the end.
std::size_t withoutCutCharacter(std::string_view bytes)
{
    // Back over at most three continuation bytes to the last lead byte.
    std::size_t lead = bytes.size();
    for (int back = 0; back < 4 && lead > 0; ++back) {
        --lead;
        const auto c = static_cast<unsigned char>(bytes[lead]);
        if ((c & 0xC0) == 0x80)
            continue;
        const std::size_t needed = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3
                                 : (c & 0xF8) == 0xF0 ? 4 : 1;
        return bytes.size() - lead < needed ? lead : bytes.size();
    }
    return bytes.size();
}

namespace {

// UTF-8 whose only fault is a character cut off at the end (a file cut short).
std::optional<std::size_t> cutUtf8Length(std::string_view bytes)
{
    // Returns nullopt when nothing was cut, or when the text is still not UTF-8 after the cut.
    const std::size_t cut = withoutCutCharacter(bytes);
    if (cut == bytes.size() || !isValidUtf8(bytes.substr(0, cut)))
        return std::nullopt;
    return cut;
}

}  // namespace

// Lenient counterpart of decodeTextStrict that always produces text. UTF-16 faults become '?', a
// UTF-8 mark is dropped without checking the body, and bytes that fail strict GBK are read as
// GB18030 with '?' for what still fails.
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
    if (const std::optional<std::size_t> cut = cutUtf8Length(bytes))
        return {std::string(bytes.substr(0, *cut)), TextEncoding::Utf8};
    std::string gbk;
    if (convertStrict(bytes, "UTF-8", "GBK", gbk))
        return {gbk, TextEncoding::Gbk};
    return {convert(bytes, "UTF-8", "GB18030"), TextEncoding::Gbk};
}

// Lenient: characters the target encoding cannot hold come out as '?'. The final return is reached
// only for a value outside the enum.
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
    // A UTF-16 body must have an even length; an odd length is refused rather than trimmed.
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
        const std::string_view body = bytes.substr(3);
        if (isValidUtf8(body))
            return DecodedText{std::string(body), TextEncoding::Utf8Bom};
        // Applies the same cut-character allowance as for unmarked UTF-8, but keeps the marked
        // encoding so the mark is written back.
        const std::size_t cut = withoutCutCharacter(body);
        if (cut < body.size() && isValidUtf8(body.substr(0, cut)))
            return DecodedText{std::string(body.substr(0, cut)), TextEncoding::Utf8Bom};
        return std::nullopt;
    }
    if (isValidUtf8(bytes))
        return DecodedText{std::string(bytes), TextEncoding::Utf8};
    // A UTF-8 file cut short in the middle of a character is still UTF-8: read as GBK, its
    // text would come out garbled and be written back garbled.
    if (const std::optional<std::size_t> cut = cutUtf8Length(bytes))
        return DecodedText{std::string(bytes.substr(0, *cut)), TextEncoding::Utf8};
    // GBK first: it is what the files are written in, and it reads its own 0x80 (the euro
    // sign of the Windows code page) that GB18030 refuses. GB18030 then takes the
    // four-byte characters GBK lacks.
    out.encoding = TextEncoding::Gbk;
    // If GBK fails, convertStrict reassigns out.utf8, so GB18030 starts from an empty buffer.
    if (convertStrict(bytes, "UTF-8", "GBK", out.utf8))
        return out;
    if (convertStrict(bytes, "UTF-8", "GB18030", out.utf8))
        return out;
    return std::nullopt;
}

// Encodes in `encoding` when that encoding can hold the text and reading the bytes back would give
// the same text. Otherwise it switches `encoding` to UTF-8 with a mark and encodes in that. The
// marked form is also what invalid UTF-8 ends up in.
std::string encodeTextLossless(std::string_view utf8, TextEncoding& encoding)
{
    std::string out;
    switch (encoding) {
    case TextEncoding::Utf8:
        // Text that starts with a byte-order mark of its own would lose it when read.
        if (!utf8.starts_with(kBom) && isValidUtf8(utf8))
            return std::string(utf8);
        break;
    case TextEncoding::Utf8Bom:
        return encodeText(utf8, encoding);
    case TextEncoding::Utf16LeBom:
    case TextEncoding::Utf16BeBom:
        // Only valid UTF-8 can pass through iconv intact; anything else takes the marked UTF-8
        // fallback.
        if (isValidUtf8(utf8))
            return encodeText(utf8, encoding);
        break;
    case TextEncoding::Gbk:
        // GBK bytes carry no mark: they are kept only when reading them gives this very
        // text back, not when they happen to be valid UTF-8 too ("茅台" is C3 A9 CC A8).
        if (convertStrict(utf8, "GBK", "UTF-8", out)) {
            const std::optional<DecodedText> back = decodeTextStrict(out);
            if (back && back->utf8 == utf8)
                return out;
        }
        break;
    }
    encoding = TextEncoding::Utf8Bom;
    return encodeText(utf8, encoding);
}

namespace {

struct Reason {
    int error;
    const char* chinese;
};

constexpr Reason kReasons[] = {
    {ENOSPC, "磁盘空间不足"},
    {EDQUOT, "超出磁盘配额"},
    {EACCES, "没有权限"},
    {EPERM, "不允许的操作"},
    {EROFS, "只读文件系统"},
    {EISDIR, "这是一个文件夹"},
    {ENOTDIR, "路径中有一项不是文件夹"},
    {ENOENT, "文件或文件夹不存在"},
    {EIO, "输入/输出错误"},
    {EFBIG, "文件过大"},
    {ENAMETOOLONG, "文件名过长"},
    {ELOOP, "符号链接层数过多"},
    {ENXIO, "命名管道没有读取方"},
    {EINVAL, "不是普通文件"},
    {EBUSY, "设备或资源忙"},
    {ETXTBSY, "文件正被执行"},
    {EMFILE, "打开的文件过多"},
    {EPIPE, "管道已断开"},
    {EILSEQ, "文件编码无法识别"},
};

}  // namespace

// EINVAL and EILSEQ get their own English wording because readFileBytes and the callers use them
// for "not a regular file" and "unknown encoding". An errno listed in kReasons yields "Chinese
// (English)"; any other errno yields the English text alone.
std::string errorReasonText(int error)
{
    const char* english = error == EINVAL   ? "Not a regular file"
                          : error == EILSEQ ? "Unknown text encoding"
                                            : std::strerror(error);
    for (const Reason& r : kReasons)
        if (r.error == error)
            return std::string(r.chinese) + " (" + english + ")";
    return english;
}

// An error without a path is shown as its own message. Otherwise the text is a Chinese heading
// chosen by the action, then the quoted path, then the reason when there is an errno.
std::string fileErrorText(const FileError& error)
{
    if (error.path().empty())
        return error.what();
    std::string head;
    switch (error.action()) {
    case FileError::Action::Read: head = "无法读取文件"; break;
    case FileError::Action::Create: head = "无法创建文件"; break;
    case FileError::Action::Write: head = "无法写入文件"; break;
    }
    head += " \"" + error.path() + "\"";
    if (error.error() == 0)
        return head;
    return head + "：" + errorReasonText(error.error());
}

// Cuts at maxBytes but backs up over continuation bytes so no character is split, then appends an
// ellipsis.
std::string excerpt(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return std::string(text);
    std::size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(text.substr(0, cut)) + "…";
}

std::string readFileBytes(const std::string& path, std::size_t maxBytes)
{
    const auto fail = [&path](int err) {
        return FileError("Cannot open file \"" + path + "\". " + errnoText(err),
                         FileError::Action::Read, path, err);
    };
    // Non-blocking: a named pipe in the file's place would otherwise hold the program until
    // someone writes into it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        throw fail(errno);
    struct stat st {};
    int err = 0;
    // The checks run on the open descriptor, so the file tested is the one read, and the size
    // limit applies before any byte is read.
    if (::fstat(fd, &st) != 0)
        err = errno;
    else if (S_ISDIR(st.st_mode))
        err = EISDIR;
    else if (!S_ISREG(st.st_mode))
        err = EINVAL;
    else if (static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        err = EFBIG;
    if (err != 0) {
        ::close(fd);
        // This case names itself in the message instead of using strerror's text for EINVAL.
        if (err == EINVAL)
            throw FileError("Cannot open file \"" + path + "\". Not a regular file",
                            FileError::Action::Read, path, err);
        throw fail(err);
    }
    std::string out;
    // st_size only sizes the reservation; the loop below enforces the limit on what is actually
    // read.
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            // A read interrupted by a signal is retried rather than reported.
            if (errno == EINTR)
                continue;
            const int readErr = errno;
            ::close(fd);
            throw fail(readErr);
        }
        if (n == 0)
            break;
        // A file that grows while it is read is held to the same limit.
        if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            throw fail(EFBIG);
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

namespace {

// Returns "." for a bare name and "/" for a file in the root. For example, "/a" gives "/" and
// "a/b" gives "a".
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The part of a file name that goes before ".tmpXXXXXX": the whole name, or as much of it as
// leaves room for the suffix within the file system's limit, cut between characters.
constexpr std::size_t kNameMax = NAME_MAX;
constexpr std::string_view kTempSuffix = ".tmp";
constexpr std::size_t kTempRandom = 6;

// With NAME_MAX at 255, room is 255 - 4 - 6 = 245 bytes. A longer name is cut there, backing up
// over continuation bytes so no character is split.
std::string_view temporaryStem(std::string_view name)
{
    const std::size_t room = kNameMax - kTempSuffix.size() - kTempRandom;
    if (name.size() <= room)
        return name;
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    return name.substr(0, cut);
}

// Follows the symbolic links of `path` to the file they name, which need not exist yet (a
// link to a file still to be made). Returns false with `err` for a loop.
bool followLinks(std::string& path, int& err)
{
    // Stops after 40 hops with ELOOP. A path that does not exist or is not a link ends the walk
    // successfully, so a dangling link yields the path it points to.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0) {
            err = errno;
            return false;
        }
        target.resize(static_cast<std::size_t>(n));
        // A relative link target is resolved against the link's own folder.
        path = target.starts_with('/') ? target : joinPath(folderOf(path), target);
    }
    err = ELOOP;
    return false;
}

// The umask can only be read by setting it, so it is set and restored once, on the first call. New
// files get 0666 minus that mask, the mode open would give them.
mode_t newFileMode()
{
    static const mode_t mask = [] {
        const mode_t m = ::umask(022);
        ::umask(m);
        return m;
    }();
    return 0666 & ~mask;
}

FileError createError(const std::string& path, int err)
{
    return FileError("Cannot create file \"" + path + "\". " + errnoText(err),
                     FileError::Action::Create, path, err);
}

FileError writeError(const std::string& path, int err)
{
    // writeListFile recognises this "Unable to write to" prefix when it rewords write failures.
    return FileError("Unable to write to " + path + ". " + errnoText(err), FileError::Action::Write,
                     path, err);
}

// Writes all of `bytes` to `fd`; the errno of the first failure, or 0.
int writeAll(int fd, std::string_view bytes)
{
    // Partial writes resume where they stopped, and EINTR retries. `done` is passed along so an
    // injected fault counts bytes across calls.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = writeSome(fd, bytes.data() + done, bytes.size() - done, done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// A device or a named pipe: written in place, never replaced by a file.
void writeInPlace(const std::string& path, std::string_view bytes)
{
    // An injected fault at zero bytes fails before anything is opened, as a failed open would.
    if (injectedWriteError != 0 && injectedWriteAfter == 0)
        throw createError(path, injectedWriteError);
    // Without blocking: a named pipe that nobody reads is refused (ENXIO) instead of hanging.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == ENXIO)
        throw FileError("Cannot write to \"" + path + "\". No program reads the named pipe",
                        FileError::Action::Write, path, ENXIO);
    if (fd < 0)
        throw createError(path, errno);
    // Non-blocking mode was needed only for the open. The writes then block as usual, so a slow
    // reader still gets every byte.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    const int err = writeAll(fd, bytes);
    ::close(fd);
    if (err != 0)
        throw writeError(path, err);
}

}  // namespace

// An existing path that is not a regular file, such as a device or pipe, is written in place. A
// regular file or a new path is replaced in steps: write a temporary file in the target's folder,
// copy owner and mode, sync, close, rename over the target, then sync the folder. A failure before
// the rename removes the temporary file and leaves the target as it was.
void writeFileAtomic(const std::string& path, std::string_view bytes)
{
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    // stat follows links. A dangling link gives ENOENT and is resolved by followLinks below; any
    // other errno aborts.
    if (!exists && errno != ENOENT)
        throw createError(path, errno);
    if (exists && S_ISDIR(st.st_mode))
        throw createError(path, EISDIR);
    if (exists && !S_ISREG(st.st_mode)) {
        writeInPlace(path, bytes);
        return;
    }
    // The file to replace is the one the links lead to, in its own folder: replacing the
    // link would cut a shared file off from its users.
    std::string target = path;
    if (exists) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved) == nullptr)
            throw createError(path, errno);
        target = resolved;
        // Write permission is checked first because rename would otherwise replace a read-only
        // file whose folder is writable.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            throw createError(path, errno);
    } else if (int err = 0; !followLinks(target, err)) {
        throw createError(path, err);
    }
    if (injectedWriteError != 0 && injectedWriteAfter == 0)
        throw createError(path, injectedWriteError);

    // The temporary file sits in the target's folder, so the rename stays within one file system.
    std::string temp = joinPath(folderOf(target), std::string(temporaryStem(nameOf(target))));
    temp += kTempSuffix;
    temp.append(kTempRandom, 'X');
    // Created exclusively (O_EXCL), so a link planted under the name is never followed.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        throw createError(path, errno);
    // `created` picks the message: a failure while setting the mode is a create error, and a
    // failure while writing data is a write error.
    const auto discard = [&](int err, bool created) {
        ::close(fd);
        ::unlink(temp.c_str());
        return created ? createError(path, err) : writeError(path, err);
    };
    if (exists) {
        // Owner first: a change of owner clears the set-id bits that fchmod then restores.
        if (st.st_uid != ::geteuid() || st.st_gid != ::getegid())
            (void)::fchown(fd, st.st_uid, st.st_gid);
        // The mask 07777 keeps the permission bits along with the set-id and sticky bits.
        if (::fchmod(fd, st.st_mode & 07777) != 0)
            throw discard(errno, true);
    } else if (::fchmod(fd, newFileMode()) != 0) {
        throw discard(errno, true);
    }
    if (const int err = writeAll(fd, bytes); err != 0)
        throw discard(err, false);
    // EINVAL means this file cannot be synced, which is not treated as a failure.
    if (::fsync(fd) != 0 && errno != EINVAL)
        throw discard(errno, false);
    // close can report a write failure that was delayed, so its failure counts as a write error.
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        throw writeError(path, err);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        throw createError(path, err);
    }
    // The rename itself reaches the disk with the folder.
    const int dir = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // If the folder cannot be opened, its sync is skipped without failing the write.
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
}

// Matches either of two patterns. The first is the temporaryStem of target, then ".tmp", then six
// letters or digits. The second is target, then ".tmp", then one to six digits. For "a.ini", both
// "a.ini.tmpX9k2Lq" and "a.ini.tmp42" match, but "a.ini.tmp" does not.
bool isTemporaryFileOf(std::string_view name, std::string_view target)
{
    const auto isAlnum = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    };
    const std::string_view stem = temporaryStem(target);
    if (name.size() == stem.size() + kTempSuffix.size() + kTempRandom &&
        name.starts_with(stem) && name.substr(stem.size(), kTempSuffix.size()) == kTempSuffix &&
        std::all_of(name.end() - kTempRandom, name.end(), isAlnum))
        return true;
    // Earlier versions wrote "<target>.tmpN", N below 1000000.
    if (!name.starts_with(target) || name.substr(target.size()).substr(0, 4) != kTempSuffix)
        return false;
    const std::string_view digits = name.substr(target.size() + kTempSuffix.size());
    return !digits.empty() && digits.size() <= 6 &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Returns how many files were removed; a folder that cannot be opened gives 0. lstat ensures only
// regular files are unlinked, so a link with a matching name stays. Targets are names within the
// folder.
int removeStaleTemporaries(const std::string& folder, const std::vector<std::string>& targets)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        const bool ours = std::any_of(targets.begin(), targets.end(), [&](const std::string& t) {
            return isTemporaryFileOf(name, t);
        });
        if (!ours)
            continue;
        const std::string path = joinPath(folder, std::string(name));
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(path.c_str()) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

// An error of 0 turns injection off. A bytesWritten of 0 makes writes fail before the temporary
// file is created.
void failFileWritesForTesting(int error, std::size_t bytesWritten)
{
    injectedWriteError = error;
    injectedWriteAfter = bytesWritten;
}

// CR LF, a lone CR and a lone LF each end a line. Text after the last break becomes a line only if
// it is not empty, so "a\r\n" gives {"a"}, "a\r\n\r\n" gives {"a", ""}, and empty text gives no
// lines.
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

// No separator is doubled when dir already ends in '/', and an empty dir returns name unchanged.
std::string joinPath(const std::string& dir, const std::string& name)
{
    if (dir.empty())
        return name;
    if (dir.back() == '/')
        return dir + name;
    return dir + "/" + name;
}

}  // namespace xhc
