#pragma once

// Readers that the tests use to take exported files apart again: CSV (RFC 4180) and
// iCalendar (RFC 5545). Each throws std::runtime_error on a malformed file, so a test that
// reads back what the program wrote fails on any fault of form.

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace table_readers {

// Records of a CSV text with CR LF (crlf) or LF line ends; quoted fields may hold commas,
// doubled quotes and line breaks. Every record must end with a line end.
inline std::vector<std::vector<std::string>> readCsv(const std::string& text, bool crlf = true)
{
    std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::string& field = records.back().back();
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += '"', ++i;
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            if (!field.empty())
                throw std::runtime_error("quote inside an unquoted field");
            quoted = true;
        } else if (c == ',') {
            records.back().emplace_back();
        } else if (crlf && c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            records.emplace_back(1);
            ++i;
        } else if (!crlf && c == '\n') {
            records.emplace_back(1);
        } else if (c == '\r' || c == '\n') {
            throw std::runtime_error("stray line break outside quotes");
        } else {
            field += c;
        }
    }
    if (quoted)
        throw std::runtime_error("unterminated quote");
    if (records.back() != std::vector<std::string>(1))
        throw std::runtime_error("no line end after the last record");
    records.pop_back();
    return records;
}

struct IcsEvent {
    std::map<std::string, std::string> props; // "DTSTART;VALUE=DATE" -> "20240331"
    std::map<std::string, std::string> alarm;
};

struct IcsCalendar {
    std::map<std::string, std::string> props; // VERSION, PRODID, X-WR-CALNAME, …
    std::vector<IcsEvent> events;
};

inline std::string unescapeIcs(const std::string& s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char n = s[++i];
            out += (n == 'n' || n == 'N') ? '\n' : n;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Checks the physical lines (CR LF, at most 75 octets, folds between UTF-8 characters),
// unfolds them and reads the calendar, its events and their alarms. Nested components must
// close in order; an event may not repeat a property.
inline IcsCalendar readIcs(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t end = text.find("\r\n", pos);
        if (end == std::string::npos)
            throw std::runtime_error("last line without CR LF");
        const std::string physical = text.substr(pos, end - pos);
        if (physical.size() > 75)
            throw std::runtime_error("line longer than 75 octets: " + physical);
        if (physical.find('\n') != std::string::npos || physical.find('\r') != std::string::npos)
            throw std::runtime_error("bare line break");
        if (!physical.empty() && physical[0] == ' ') {
            if (lines.empty() || physical.size() < 2 ||
                (static_cast<unsigned char>(physical[1]) & 0xC0) == 0x80)
                throw std::runtime_error("bad fold: " + physical);
            lines.back() += physical.substr(1);
        } else {
            lines.push_back(physical);
        }
        pos = end + 2;
    }
    if (lines.empty() || lines.front() != "BEGIN:VCALENDAR" || lines.back() != "END:VCALENDAR")
        throw std::runtime_error("not a calendar");
    IcsCalendar calendar;
    std::vector<std::string> open;
    for (const std::string& l : lines) {
        const std::size_t colon = l.find(':');
        if (colon == std::string::npos || colon == 0)
            throw std::runtime_error("no property name: " + l);
        const std::string name = l.substr(0, colon), value = l.substr(colon + 1);
        if (name == "BEGIN") {
            open.push_back(value);
            if (value == "VEVENT")
                calendar.events.emplace_back();
        } else if (name == "END") {
            if (open.empty() || open.back() != value)
                throw std::runtime_error("END:" + value + " out of order");
            open.pop_back();
        } else if (open.size() == 1) {
            calendar.props[name] = value;
        } else if (open.back() == "VEVENT") {
            if (!calendar.events.back().props.emplace(name, value).second)
                throw std::runtime_error("property twice: " + name);
        } else if (open.back() == "VALARM") {
            calendar.events.back().alarm[name] = value;
        }
    }
    if (!open.empty())
        throw std::runtime_error("unclosed " + open.back());
    for (const char* required : {"VERSION", "PRODID"})
        if (!calendar.props.count(required))
            throw std::runtime_error(std::string("calendar without ") + required);
    for (const IcsEvent& e : calendar.events)
        for (const char* required : {"UID", "DTSTAMP", "SUMMARY"})
            if (!e.props.count(required))
                throw std::runtime_error(std::string("event without ") + required);
    return calendar;
}

} // namespace table_readers
