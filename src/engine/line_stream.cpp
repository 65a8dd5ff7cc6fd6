/*
 * Gathers streamed characters in pending_ and sends them on in whole lines through writeAll. The
 * stream buffer's two entry points, overflow for one character and xsputn for a run, append first
 * and call writeLines once a newline has come in. No sync is overridden, so a flush sends nothing;
 * the destructor's finish sends what is left.
 */
#include "engine/line_stream.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace qm::engine {
namespace {
void writeAll(int fd, const char* data, std::size_t size) {
    // Whatever went through stdio for this descriptor must come first.
    if (fd == STDOUT_FILENO)
        std::fflush(stdout);
    // write may take fewer bytes than it was given, so the loop goes on from the first byte not
    // taken.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return;  // a closed or full output: the report has nowhere to go
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}
}  // namespace

// The base is built before buffer_, so it starts with no buffer; rdbuf then sets it and clears the
// error state that a null buffer causes.
LineStream::LineStream(int fd) : std::ostream(nullptr), buffer_(fd) { rdbuf(&buffer_); }

LineStream::~LineStream() { buffer_.finish(); }

void LineStream::Buffer::finish() {
    writeAll(fd_, pending_.data(), pending_.size());
    pending_.clear();
}

LineStream::Buffer::int_type LineStream::Buffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    pending_.push_back(traits_type::to_char_type(c));
    if (c == '\n')
        writeLines();
    return c;
}

std::streamsize LineStream::Buffer::xsputn(const char* s, std::streamsize n) {
    pending_.append(s, static_cast<std::size_t>(n));
    if (std::string_view(s, static_cast<std::size_t>(n)).find('\n') != std::string_view::npos)
        writeLines();
    return n;
}

void LineStream::Buffer::writeLines() {
    // "a\nb\nc" gives end 4: "a\nb\n" is written and "c" stays for later.
    const std::size_t end = pending_.rfind('\n') + 1;
    writeAll(fd_, pending_.data(), end);
    pending_.erase(0, end);
}

}  // namespace qm::engine
