#include "engine/prefs/WriteAcknowledger.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>

namespace engine {

WriteAcknowledger WriteAcknowledger::FromEnvironment()
{
    const char* text = std::getenv("PARKLINE_ACK_FD");
    if (!text || !*text)
        return WriteAcknowledger(-1);
    int fd = -1;
    const char* end = text + std::char_traits<char>::length(text);
    const auto [ptr, ec] = std::from_chars(text, end, fd);
    // A number that names no open descriptor would send the lines into whatever the game opens
    // next under that number (the store itself): off instead.
    if (ec != std::errc() || ptr != end || fd < 0 || fcntl(fd, F_GETFD) == -1)
        return WriteAcknowledger(-1);
    return WriteAcknowledger(fd);
}

std::string WriteAcknowledger::Escape(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f || byte == '%') {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

std::string WriteAcknowledger::Line(char phase, std::string_view key, const PrefValue* value)
{
    std::string line(1, phase);
    line += ' ';
    line += value ? KindName(KindOf(*value)) : std::string_view("delete");
    line += ' ';
    line += Escape(key);
    line += ' ';
    if (!value) {
        line += '-';
    } else if (const auto* i = std::get_if<std::int32_t>(value)) {
        line += std::to_string(*i);
    } else if (const auto* f = std::get_if<float>(value)) {
        char digits[32];
        const auto written = std::to_chars(digits, digits + sizeof digits, *f);
        line.append(digits, written.ptr);
    } else {
        line += Escape(std::get<std::string>(*value));
    }
    return line;
}

void WriteAcknowledger::Report(char phase, std::string_view key, const PrefValue* value) const
{
    if (fd_ < 0)
        return;
    const std::string line = Line(phase, key, value) + '\n';
    // One write(2) per line as long as it fits a pipe's atomic size, so a kill never leaves half
    // a line in the middle of the report (only at its end, where the reader drops it).
    std::size_t sent = 0;
    while (sent < line.size()) {
        const ssize_t n = ::write(fd_, line.data() + sent, line.size() - sent);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        sent += static_cast<std::size_t>(n);
    }
}

} // namespace engine
