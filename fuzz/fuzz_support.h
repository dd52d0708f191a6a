#pragma once

// Helpers shared by the fuzz targets: a failed expectation aborts with a message, which both
// libFuzzer and the CTest replay report as a failure together with the input.

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

[[noreturn]] inline void fail(const char* what, std::string_view detail = {})
{
    std::fprintf(stderr, "fuzz expectation failed: %s [%.*s]\n", what,
                 static_cast<int>(detail.size()), detail.data());
    std::abort();
}

inline void expect(bool condition, const char* what, std::string_view detail = {})
{
    if (!condition)
        fail(what, detail);
}

inline std::string_view asText(const unsigned char* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// Words separated by NUL bytes, as the operating system hands them to main(); a word can hold
// any other byte, line breaks included.
inline std::vector<std::string> splitWords(std::string_view data)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= data.size(); ++i) {
        if (i == data.size() || data[i] == '\0') {
            if (i > start || i < data.size())
                words.emplace_back(data.substr(start, i - start));
            start = i + 1;
        }
    }
    return words;
}

// Output that stops the run once it has grown past a limit, so that a valid request for a
// huge chart (300000 rings) ends quickly; it throws OutputLimit through the stream.
struct OutputLimit {};

class LimitedBuffer : public std::streambuf {
public:
    explicit LimitedBuffer(std::size_t limit) : limit_(limit) {}
    const std::string& text() const { return text_; }

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        if (text_.size() >= limit_)
            throw OutputLimit{};
        text_.push_back(traits_type::to_char_type(c));
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        if (text_.size() + static_cast<std::size_t>(n) > limit_)
            throw OutputLimit{};
        text_.append(s, static_cast<std::size_t>(n));
        return n;
    }

private:
    std::size_t limit_;
    std::string text_;
};

}  // namespace fuzz
