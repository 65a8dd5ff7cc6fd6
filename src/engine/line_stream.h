#pragma once
// An output stream onto a file descriptor that another writer shares, such as a report on
// standard output while the log goes to standard error and both are sent to one file: each
// whole line leaves in a single write, so no line of the other writer lands inside one of ours.
// A flush keeps an unfinished line back; it leaves when its end comes or the stream is destroyed.
#include <ostream>
#include <streambuf>
#include <string>

namespace qm::engine {

class LineStream : public std::ostream {
public:
    explicit LineStream(int fd);
    ~LineStream() override;

private:
    class Buffer : public std::streambuf {
    public:
        explicit Buffer(int fd) : fd_(fd) {}
        void finish();

    protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* s, std::streamsize n) override;

    private:
        void writeLines();

        int fd_;
        std::string pending_;
    };

    Buffer buffer_;
};

}  // namespace qm::engine
