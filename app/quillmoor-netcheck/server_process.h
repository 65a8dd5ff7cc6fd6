#pragma once
// Test support of the network check: the local server program as a child process (its standard
// output read line by line, its standard input closed to stop it, commands written to it
// meanwhile; its new accounts are the guest fixture's player), and the lines of a captured
// output.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace qm {

inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

class ServerProcess {
  public:
    explicit ServerProcess(const std::vector<std::string>& args) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            // The battles' log lines would only bury the test's own output.
            if (const int devNull = open("/dev/null", O_WRONLY); devNull >= 0)
                dup2(devNull, 2);
            close(in[1]);
            close(out[0]);
            // The checks read the guest fixture's player, not the new player a new account is.
            static char fixturePlayer[] = "--fixture-player";
            std::vector<char*> argv{const_cast<char*>(QM_TEST_SERVER_BIN), fixturePlayer};
            for (const auto& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(QM_TEST_SERVER_BIN, argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        stdin_ = in[1];
        stdout_ = out[0];
    }
    ~ServerProcess() {
        if (pid_ > 0) {
            stop();
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    // The next line, or none when nothing comes within `seconds`.
    std::optional<std::string> line(double seconds = 30) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            if (const auto at = buffer_.find('\n'); at != std::string::npos) {
                std::string out = buffer_.substr(0, at);
                buffer_.erase(0, at + 1);
                return out;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            if (left.count() <= 0 || stdout_ < 0)
                return std::nullopt;
            pollfd p{stdout_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
                continue;
            char chunk[4096];
            const auto n = read(stdout_, chunk, sizeof chunk);
            if (n <= 0)
                return std::nullopt;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }
    // Writes one command line to its standard input.
    bool command(const std::string& text) {
        const std::string line = text + "\n";
        return stdin_ >= 0 &&
               write(stdin_, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    }
    // Closes its input and collects every line up to its end.
    std::vector<std::string> stop() {
        std::vector<std::string> rest;
        if (stdin_ >= 0) {
            close(stdin_);
            stdin_ = -1;
            while (auto next = line())
                rest.push_back(*next);
            close(stdout_);
            stdout_ = -1;
        }
        return rest;
    }

  private:
    pid_t pid_ = -1;
    int stdin_ = -1, stdout_ = -1;
    std::string buffer_;
};

}  // namespace qm
