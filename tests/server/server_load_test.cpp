// The server program under load: 200 clients of 20 requests each, with idle clients and slow
// readers beside them and three network checks playing a battle each at the same time. Every
// request is answered on its own connection, and each battle ends with the same signature on
// both sides. It prints the answered count, the latency's median and 99th percentile and the
// server's resident memory before and after (figures, not checks: the machine decides them).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/loopback_client.h"

namespace {
using json = nlohmann::json;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int kClients = 200;
constexpr int kRequests = 20;
// These come on top of kClients, while the slow readers below are counted within it: clients 0 to
// 4 of the 200.
constexpr int kIdleClients = 10;
constexpr int kSlowReaders = 5;
constexpr int kBattles = 3;
constexpr std::string_view kSeparator = "#BODY_SEPARATOR#";

// A child program with its standard output read on a thread of the test's own.
class Child {
  public:
    // Starts the program with its input and output on pipes. With `keepInput` false, the input is
    // closed at once and the program reads end of file from the start. If a pipe can't be made,
    // pid_ and input_ stay -1 and no reader runs.
    Child(const std::string& program, const std::vector<std::string>& args, bool keepInput) {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0)
            return;
        pid_ = ::fork();
        // The child never leaves this branch: execv() replaces it, or _exit() ends it with 127,
        // which finish() then reports. It closes its copy of in[1], because a program that holds
        // the write end of its own input never sees that input end.
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            // Error output is thrown away, so text() holds standard output only.
            if (const int none = ::open("/dev/null", O_WRONLY); none >= 0)
                ::dup2(none, 2);
            ::close(in[1]);
            ::close(out[0]);
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (const auto& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        input_ = in[1];
        if (!keepInput) {
            ::close(input_);
            input_ = -1;
        }
        // Reads until end of file, which comes only when no process holds the write end any more.
        // That is why the parent closes out[1] above; with it open, joining this thread would
        // hang.
        reader_ = std::thread([this, fd = out[0]] {
            char chunk[4096];
            for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;) {
                std::lock_guard lock(mutex_);
                text_.append(chunk, static_cast<std::size_t>(n));
            }
            ::close(fd);
        });
    }
    // The order matters: a process not yet waited for is killed and reaped first, which closes its
    // end of the pipe and lets the reader finish, and only then is the reader joined.
    ~Child() {
        if (input_ >= 0)
            ::close(input_);
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (reader_.joinable())
            reader_.join();
    }
    pid_t pid() const { return pid_; }
    std::string text() {
        std::lock_guard lock(mutex_);
        return text_;
    }
    // Closes its input (the server then stops) and waits for its end; its exit code.
    int finish() {
        if (input_ >= 0) {
            ::close(input_);
            input_ = -1;
        }
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // Keeps the destructor from signalling a process id that has been reaped and may belong to
        // another process by now.
        exited_ = true;
        // After the join, text() holds the complete output, including what was still in the pipe
        // when the program ended.
        if (reader_.joinable())
            reader_.join();
        // A program ended by a signal gives 128 plus its number, so SIGKILL (9) reads as 137 and
        // can't be taken for success.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

  private:
    pid_t pid_ = -1;
    int input_ = -1;
    bool exited_ = false;
    std::thread reader_;
    std::mutex mutex_;
    std::string text_;
};

// Finds the resident size in the process's status: "VmRSS:    5120 kB" gives 5120, as stol() skips
// the blanks and stops at the unit. It returns -1 once the process is gone, so it has to be called
// while the program runs.
long residentKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

json head(const std::string& frame) {
    return json::parse(frame.substr(0, frame.find(kSeparator)), nullptr, false);
}

// "battle=7 game=g-7 ... signature=HEX" lines of a program's output, by game.
std::map<std::string, std::string> signaturesByGame(const std::string& text) {
    // Only lines with both a game and a signature match. If a game is printed twice, the later
    // signature replaces the earlier one.
    static const std::regex line(R"(battle=\d+ game=(\S+) .*signature=([0-9a-f]+))");
    std::map<std::string, std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        std::smatch m;
        if (std::regex_search(l, m, line))
            out[m[1]] = m[2];
    }
    return out;
}

struct ClientRun {
    // An early return from runClient() leaves this below kRequests, and the total checked at the
    // end then falls short.
    int answered = 0;
    int misrouted = 0;
    std::vector<double> latenciesMs;
};

// One client: signs in, then sends its requests one after another, each answered before the
// next; `slow` reads each frame a while after it came.
ClientRun runClient(std::uint16_t port, int index, bool slow) {
    ClientRun run;
    qm::testing::LoopbackClient client(port);
    client.send(json{{"message", "login"}, {"id", 1}, {"uid", "load-" + std::to_string(index)}}.dump());
    // Two frames follow a sign-in. Reading both here keeps them out of the first request's
    // latency.
    for (int i = 0; i < 2; ++i)
        if (!client.readWithin(30s))
            return run;
    for (int r = 0; r < kRequests; ++r) {
        // Ids run from 100 to 119, clear of the login's 1.
        const int id = 100 + r;
        const json request = r % 2 == 0
                                 ? json{{"message", "ping"}, {"id", id}}
                                 : json{{"message", "backendMessage"},
                                        {"id", id},
                                        {"content", {{"message", "GetUserQuests"}, {"n", index}}}};
        const auto sent = std::chrono::steady_clock::now();
        client.send(request.dump());
        // Passes over pushes and answers with another id until the awaited one comes, up to 50
        // frames, so a stream of pushes can't hold the client forever.
        for (int frames = 0; frames < 50; ++frames) {
            if (slow)
                std::this_thread::sleep_for(5ms);
            const auto frame = client.readWithin(30s);
            if (!frame)
                return run;
            const json h = head(*frame);
            if (!h.is_object() || !h.contains("id"))
                continue;  // a push (a status, a ping)
            if (h["id"] != id) {
                ++run.misrouted;
                continue;
            }
            // Measured from just before the send until the answer is parsed, so for slow readers
            // it includes their own 5 ms pauses.
            run.latenciesMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent)
                    .count());
            ++run.answered;
            break;
        }
    }
    return run;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // Rounds to the nearest position in the sorted values. With 4000 values, p = 0.5 gives 0.5 *
    // 3999 + 0.5 = 2000, and p = 0.99 gives 3959.51, cut to index 3959.
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

TEST(ServerLoadTest, EveryRequestIsAnsweredAndEveryBattleEndsEqualOnBothSides) {
    const fs::path dir = fs::temp_directory_path() / ("qm-server-load-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Child server(QM_TEST_SERVER_BIN, {"--content", QM_TEST_SERVER_CONTENT, "--idle-seconds", "60"},
                 true);
    std::uint16_t port = 0;
    // Up to 3000 tries with 10 ms between them, so the server has about 30 seconds to print its
    // address.
    for (int i = 0; i < 3000 && port == 0; ++i) {
        // The slash after the digits matters: the output arrives in chunks, and a port number cut
        // in half must not match.
        static const std::regex url(R"(ws://127\.0\.0\.1:(\d+)/)");
        std::smatch m;
        const std::string text = server.text();
        if (std::regex_search(text, m, url))
            port = static_cast<std::uint16_t>(std::stoi(m[1]));
        else
            std::this_thread::sleep_for(10ms);
    }
    ASSERT_NE(port, 0) << "the server did not start";
    // Taken before any client connects, as the base for the figure after the load.
    const long before = residentKb(server.pid());

    // Beside the load: clients that connect and then never send.
    std::vector<std::unique_ptr<qm::testing::LoopbackClient>> idle;
    // Held in the vector so that they stay connected through the whole load.
    for (int i = 0; i < kIdleClients; ++i)
        idle.push_back(std::make_unique<qm::testing::LoopbackClient>(port));

    std::vector<std::unique_ptr<Child>> battles;
    for (int i = 0; i < kBattles; ++i) {
        // A data folder for each network check, so that the three running side by side share no
        // files.
        const fs::path data = dir / ("battle-" + std::to_string(i));
        fs::create_directories(data);
        battles.push_back(std::make_unique<Child>(
            QM_NETCHECK_BIN,
            std::vector<std::string>{"battle", "--url", "ws://127.0.0.1:" + std::to_string(port) + "/Controller/",
                                     "--data", data.string(), "--games", "1", "--content",
                                     QM_TEST_SERVER_CONTENT},
            false));
    }

    // Sized in advance, so each thread writes only its own element and no lock is needed. The
    // joins below come before any result is read.
    std::vector<ClientRun> runs(kClients);
    {
        std::vector<std::thread> threads;
        // `i` is captured by value because the loop goes on changing it while the threads start.
        for (int i = 0; i < kClients; ++i)
            threads.emplace_back([&, i] { runs[i] = runClient(port, i, i < kSlowReaders); });
        for (auto& t : threads)
            t.join();
    }
    std::vector<int> battleCodes;
    // The battle programs were forked while the server's input pipe was open and inherited its
    // write end. They must have ended before server.finish(), or closing the input there would not
    // reach the server as end of file.
    for (auto& b : battles)
        battleCodes.push_back(b->finish());
    // Read while the server still runs and the idle clients are still connected.
    const long after = residentKb(server.pid());
    idle.clear();
    EXPECT_EQ(server.finish(), 0);

    int answered = 0, misrouted = 0;
    std::vector<double> latencies;
    for (const auto& r : runs) {
        answered += r.answered;
        misrouted += r.misrouted;
        latencies.insert(latencies.end(), r.latenciesMs.begin(), r.latenciesMs.end());
    }
    std::cout << "answered: " << answered << " of " << kClients * kRequests
              << ", p50: " << percentile(latencies, 0.5) << " ms, p99: " << percentile(latencies, 0.99)
              << " ms, server RSS: " << before << " kB before, " << after << " kB after"
              << std::endl;
    // 200 clients of 20 requests make 4000; a client that gave up early shows here as missing
    // answers.
    EXPECT_EQ(answered, kClients * kRequests);
    EXPECT_EQ(misrouted, 0) << "answers to other connections' requests";

    // Read after finish(), when the server's whole output has been collected.
    const auto served = signaturesByGame(server.text());
    for (int i = 0; i < kBattles; ++i) {
        SCOPED_TRACE("network check " + std::to_string(i));
        EXPECT_EQ(battleCodes[i], 0) << battles[i]->text();
        const auto played = signaturesByGame(battles[i]->text());
        // Each check plays one game, so exactly one signature is expected. The game's name then
        // picks the server's own line for the same battle.
        ASSERT_EQ(played.size(), 1u) << battles[i]->text();
        const auto& [game, signature] = *played.begin();
        ASSERT_TRUE(served.contains(game)) << server.text();
        EXPECT_EQ(served.at(game), signature)
            << "the two sides of " << game << "\nserver:\n" << server.text() << "\nclient:\n"
            << battles[i]->text();
    }
    // Comes after the checks, so a fatal failure above leaves the battles' data in place.
    fs::remove_all(dir);
}

}  // namespace
