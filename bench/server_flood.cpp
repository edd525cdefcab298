/*
 * Starts the server program as a child process for each run, puts one kind of heavy load on it and
 * reports how it copes through benchmark counters. A run creates the server first, then, in most
 * cases, a sampler thread that reads its memory from /proc, then the client connections and
 * threads. Locals are destroyed in reverse order, so the clients and the sampler are gone before
 * the server is killed. Normal requests go through one helper that opens a connection, posts a
 * packed body and times the answer. Peak memory has to be read while the server still runs,
 * because its /proc entry goes with it.
 */
#include "online/records/PushLeaderboardRequest.h"
#include "online/records/ReadLeaderboardRequest.h"
#include "online/records/SyncDataRecords.h"

#include "engine/formats/MsgPackRecord.h"

#include <benchmark/benchmark.h>
#include <msgpack.hpp>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Handed to posix_spawn, so that the server gets the environment of the benchmark.
extern char** environ;

// The real starlane-server attacked on loopback, each attack bounded in count and time: the time a
// normal request takes to be answered, and the server's resident memory (sampled every 50 ms, and its
// peak as the kernel counts it), while 1,000 idle connections and 500 slow senders (a byte a second,
// reconnecting when cut) are held open; while one connection sends an unending request line, header
// line, stream of headers or chunk-size line; while 64 clients send 1 MiB bodies of tiny elements; and
// a board read among 100,000 profiles, alone and behind 32 readers.
namespace {
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The port in the address is left at zero, which makes the kernel choose a free one; getsockname
// then reads the choice back. The socket is closed before returning so that the server can bind
// the port itself.
int FreePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// A plain TCP connection to the server, non-blocking once connected.
struct Connection {
    explicit Connection(int port) {
        // Close-on-exec keeps these sockets out of a server process spawned later.
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~Connection() { ::close(fd); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    bool Send(const std::string& bytes) const {
        // MSG_NOSIGNAL turns a send to a closed peer into an error instead of a SIGPIPE that would
        // end the benchmark. MSG_DONTWAIT makes this one call return at once when the socket
        // buffer is full.
        return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT) > 0;
    }
    // Also true when the peer has closed the connection or it failed, since poll reports those as
    // events too. Callers rely on this to notice a cut connection; with 0 ms it only looks and
    // does not wait.
    bool Readable(int ms) const {
        pollfd watched{fd, POLLIN, 0};
        return ::poll(&watched, 1, ms) > 0;
    }
    // Collects bytes until the peer closes, an error occurs or nothing arrives for the given time.
    // The wait starts again after each piece, so it limits silence and not the total time.
    std::string Reply(int ms) const {
        std::string reply;
        char buffer[4096];
        while (Readable(ms)) {
            ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            reply.append(buffer, static_cast<size_t>(got));
        }
        return reply;
    }
    int fd = -1;
    bool connected = false;
};

std::string Post(const std::string& body) {
    return "POST /api2/jux/pack HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
           "Content-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

// One request on a connection of its own: the HTTP status (0 for none), and how long the answer took.
std::pair<int, double> Ask(int port, const std::string& body, int timeoutMs = 5000) {
    // The clock starts before the connection is made, so a slow accept counts towards the answer
    // time. It stops when the reply is complete as Reply sees it: closed, or silent for the
    // timeout.
    auto start = Clock::now();
    Connection connection(port);
    if (!connection.connected || !connection.Send(Post(body)))
        return {0, Ms(Clock::now() - start)};
    std::string reply = connection.Reply(timeoutMs);
    // Searching backwards from position 0 is a prefix test. The prefix is 9 characters long, so
    // "HTTP/1.1 200 OK" is parsed from the "2" and atoi stops at the space, giving 200.
    int status = reply.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(reply.c_str() + 9) : 0;
    return {status, Ms(Clock::now() - start)};
}

// The server program on a free port with a fresh data file, until destroyed.
class ServerProcess {
public:
    explicit ServerProcess(const std::filesystem::path& db) : db_(db), port_(FreePort()) {
        // These strings are named locals because argv keeps only pointers into them, and they must
        // live until the spawn is done.
        std::string port = std::to_string(port_);
        std::string file = db.string();
        std::vector<const char*> argv{
            STARLANE_SERVER_PROGRAM, "--port", port.c_str(), "--db", file.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Sends the server's standard output to /dev/null, so that it does not mix with the
        // benchmark's report.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn(&pid_, argv[0], &actions, nullptr, const_cast<char**>(argv.data()), environ);
        posix_spawn_file_actions_destroy(&actions);
        // Tries to connect every 10 ms until the server accepts, for 500 attempts or about 5
        // seconds of waiting. Each attempt is a temporary connection that closes at once.
        for (int i = 0; i < 500 && !Connection(port_).connected; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~ServerProcess() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        // The child has been waited for by now, so it can no longer write to these files. Removing
        // one that does not exist is not an error.
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(db_.string() + suffix);
    }
    int port() const { return port_; }
    // Resident memory now and at its peak, in MB.
    double Resident() const { return Status("VmRSS:"); }
    double Peak() const { return Status("VmHWM:"); }

private:
    // Finds the line that starts with the key and converts its kB figure to MB: "VmRSS:  2048 kB"
    // gives 2.0, as stod skips the blanks and stops at the unit. Gives 0 when the file cannot be
    // read or has no such line.
    double Status(const std::string& key) const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind(key, 0) == 0)
                return std::stod(line.substr(key.size())) / 1024.0;
        return 0;
    }
    std::filesystem::path db_;
    int port_;
    pid_t pid_ = -1;
};

// Samples the server's resident memory while alive; the highest sample.
class MemoryWatch {
public:
    // The thread keeps a reference to the server, so the watch has to be declared after it and
    // destroyed before it.
    explicit MemoryWatch(const ServerProcess& server)
        : thread_([this, &server] {
              while (!stop_) {
                  // Only this thread writes the value, so a separate load and store lose nothing;
                  // the atomic is for the reader.
                  highest_ = std::max(highest_.load(), server.Resident());
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
              }
          }) {}
    ~MemoryWatch() { Stop(); }
    // Can be called more than once: a benchmark calls it for the result and the destructor calls
    // it again, when the thread is no longer joinable. It may wait for the rest of the current 50
    // ms sleep.
    double Stop() {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        return highest_;
    }

private:
    std::atomic<bool> stop_ = false;
    std::atomic<double> highest_ = 0;
    // Declared last on purpose. Members are initialised in declaration order, and the thread uses
    // both atomics as soon as it starts.
    std::thread thread_;
};

// In memory where the machine has a tmpfs, so that the disk's flushes do not pace the pushes.
std::filesystem::path TempDb(const char* name) {
    std::filesystem::path folder =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    // The process id keeps two benchmark processes apart, and the name keeps the benchmarks of one
    // process apart. Leftovers under the same path are removed, so each server starts with no
    // data.
    auto path = folder / (std::string("starlane-bench-") + name + "-" + std::to_string(::getpid()) + ".db");
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(path.string() + suffix);
    return path;
}

// Lifts the soft limit on open files to the hard one. A child process inherits the limit, so this
// has to run before the server is spawned: both ends hold some 1,500 sockets at once.
void RaiseDescriptorLimit() {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
}

// Encoded once and reused as the normal request, so packing it does not count in any answer time.
const std::string kLoad =
    engine::MsgPackRecord::Encode(SyncData::LoadRequest("bench-device", SyncData::DeviceType::ANDROID));

void BM_IdleAndSlowFlood(benchmark::State& state) {
    RaiseDescriptorLimit();
    for (auto _ : state) {
        ServerProcess server(TempDb("flood"));
        MemoryWatch memory(server);
        std::vector<std::unique_ptr<Connection>> idle;
        for (int i = 0; i < 1000; ++i)
            idle.push_back(std::make_unique<Connection>(server.port()));
        std::vector<std::unique_ptr<Connection>> slow;
        for (int i = 0; i < 500; ++i)
            slow.push_back(std::make_unique<Connection>(server.port()));
        std::atomic<bool> trickling = true;
        std::atomic<int> reconnects = 0;
        // While it runs, this thread alone touches the slow connections, so they need no lock; the
        // main thread uses only the idle ones and its own requests.
        std::thread trickle([&] {
            const std::string line = "POST /api2/jux/pack HTTP/1.1\r\nX-Slow: ";
            // Every slow connection gets the same byte in a round, and the position wraps at the
            // end of the text. No blank line is ever sent, so none of these requests becomes
            // complete.
            for (size_t at = 0; trickling; at = (at + 1) % line.size()) {
                for (auto& connection : slow)
                    if (!connection->Send(line.substr(at, 1))) {
                        connection = std::make_unique<Connection>(server.port());
                        ++reconnects;
                    }
                std::this_thread::sleep_for(std::chrono::seconds(1));
            }
        });
        std::vector<double> times;
        int failed = 0;
        // Normal requests go one at a time for 6 seconds, with a pause of 100 ms after each. At
        // least one is made, so the median and maximum below have a value.
        for (auto until = Clock::now() + std::chrono::seconds(6); Clock::now() < until;) {
            auto [status, ms] = Ask(server.port(), kLoad);
            // Counts any other status, and also 0 for no answer at all.
            failed += status != 200;
            times.push_back(ms);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        trickling = false;
        trickle.join();
        int idleOpen = 0;
        // Nothing was ever asked on these connections, so one that is readable has been closed or
        // answered by the server. Only the silent ones count as open.
        for (auto& connection : idle)
            idleOpen += !connection->Readable(0);
        std::sort(times.begin(), times.end());
        // The middle of the sorted times; for an even count it is the upper of the two, such as
        // index 2 of 4.
        state.counters["answer_median_ms"] = times[times.size() / 2];
        state.counters["answer_max_ms"] = times.back();
        state.counters["answers"] = static_cast<double>(times.size());
        state.counters["failed"] = failed;
        state.counters["idle_still_open"] = idleOpen;
        state.counters["slow_reconnects"] = reconnects.load();
        state.counters["resident_max_MB"] = memory.Stop();
        state.counters["resident_peak_MB"] = server.Peak();
    }
}
// One iteration, because each pass overwrites the counters and already has a fixed length. Real
// time is used since the work happens in another process and in other threads.
BENCHMARK(BM_IdleAndSlowFlood)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One connection sending the same piece for 4 s: how much got through, and the server's memory.
void BM_OneConnectionUnendingInput(benchmark::State& state) {
    const std::string head = "POST /api2/jux/pack HTTP/1.1\r\nHost: x\r\n";
    std::string headers;
    // One piece is 100 complete header lines, 9,490 bytes in all: ten of 94 bytes and ninety of
    // 95. It has no blank line, so the header block does not end however often it is repeated.
    for (int i = 0; i < 100; ++i)
        headers += "X-Header-" + std::to_string(i) + ": " + std::string(80, 'h') + "\r\n";
    struct Attack {
        std::string start, piece;
    };
    // Each start leaves the parser inside an element that its piece never finishes: a request
    // target without a space, a header value without a line end, a header block without a blank
    // line, and a chunk size made only of zeros without a line end. The order matches the
    // benchmark's argument, 0 to 3.
    const Attack attacks[] = {{"POST /", std::string(65536, 'a')},
                              {head + "X-Long: ", std::string(65536, 'a')},
                              {head, headers},
                              {head + "Transfer-Encoding: chunked\r\n\r\n", std::string(65536, '0')}};
    const Attack& attack = attacks[state.range(0)];
    for (auto _ : state) {
        ServerProcess server(TempDb("line"));
        MemoryWatch memory(server);
        Connection connection(server.port());
        connection.Send(attack.start);
        double sent = 0;
        for (auto until = Clock::now() + std::chrono::seconds(4);
             Clock::now() < until && !connection.Readable(0);) {
            pollfd watched{connection.fd, POLLOUT, 0};
            // Waits at most 10 ms for room in the send buffer, so a server that stops reading does
            // not keep the loop from checking the clock.
            if (::poll(&watched, 1, 10) > 0) {
                ssize_t n = ::send(connection.fd, attack.piece.data(), attack.piece.size(),
                                   MSG_NOSIGNAL | MSG_DONTWAIT);
                // A full buffer is only a reason to try again; any other error means that the
                // connection is gone.
                if (n < 0 && errno != EAGAIN)
                    break;
                // A send may take only part of the piece, so the bytes really accepted are added
                // up.
                sent += n > 0 ? static_cast<double>(n) : 0;
            }
        }
        std::string reply = connection.Reply(200);
        state.counters["sent_MB"] = sent / (1024 * 1024);
        // Tests the first digit of the status, so 431 or 503 gives 1, while a connection closed
        // without an answer gives 0.
        state.counters["answered_http_error"] =
            reply.rfind("HTTP/1.1 4", 0) == 0 || reply.rfind("HTTP/1.1 5", 0) == 0;
        memory.Stop();
        // Read before the normal request below, so that the peak covers only the unending input.
        state.counters["resident_peak_MB"] = server.Peak();
        // Asked on a new connection, to show whether the server still serves others afterwards.
        state.counters["normal_answered"] = Ask(server.port(), kLoad).first == 200;
    }
}
BENCHMARK(BM_OneConnectionUnendingInput)
    ->DenseRange(0, 3)
    ->ArgName("request_line_header_line_headers_chunk_size")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// 64 clients at once, each a 1 MiB body of nils or of a map of tiny entries.
void BM_TinyElementBodies(benchmark::State& state) {
    // Builds the body once, before the timing, by calling the lambda on the spot. Both shapes hold
    // a million one-byte nils and come to 1,000,021 bytes, just under 1 MiB, so only the structure
    // differs.
    auto body = [&](bool map) {
        msgpack::sbuffer buffer;
        msgpack::packer<msgpack::sbuffer> packer(buffer);
        constexpr uint32_t kElements = 1'000'000;
        // The header must announce exactly what follows. For the map shape, the million nils are
        // read as 500,000 pairs of nil key and nil value after the three named entries.
        packer.pack_map(map ? 3 + kElements / 2 : 3);
        packer.pack("type");
        packer.pack(12);
        packer.pack("id");
        packer.pack("x");
        packer.pack("fId");
        // For the map shape the array is empty and the nils below belong to the map; otherwise
        // they are the array's elements.
        packer.pack_array(map ? 0 : kElements);
        for (uint32_t i = 0; i < kElements; ++i)
            packer.pack_nil();
        return std::string(buffer.data(), buffer.size());
    }(state.range(0) == 1);
    for (auto _ : state) {
        ServerProcess server(TempDb("tiny"));
        MemoryWatch memory(server);
        std::atomic<int> answered = 0;
        std::atomic<int> busy = 0;
        std::vector<std::thread> clients;
        auto start = Clock::now();
        for (int i = 0; i < 64; ++i)
            clients.emplace_back([&] {
                int status = Ask(server.port(), body, 20000).first;
                // Clients that got another status, or none, appear in neither count.
                answered += status == 200;
                busy += status == 503;
            });
        for (std::thread& client : clients)
            client.join();
        state.counters["all_answered_ms"] = Ms(Clock::now() - start);
        state.counters["answered_200"] = answered.load();
        state.counters["answered_503"] = busy.load();
        state.counters["body_KB"] = static_cast<double>(body.size()) / 1024;
        state.counters["resident_max_MB"] = memory.Stop();
        state.counters["resident_peak_MB"] = server.Peak();
    }
}
BENCHMARK(BM_TinyElementBodies)
    ->DenseRange(0, 1)
    ->ArgName("nils_map")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// 100,000 profiles pushed through the server, then board reads alone and with 32 readers at once,
// and the backups saved meanwhile.
void BM_BoardAmongAHundredThousand(benchmark::State& state) {
    for (auto _ : state) {
        ServerProcess server(TempDb("board"));
        {
            std::vector<std::thread> pushers;
            for (int t = 0; t < 16; ++t)
                pushers.emplace_back([&, t] {
                    // Each thread takes every sixteenth number from its own start: thread 3 pushes
                    // 3, 19, 35 and so on. Together they cover each profile exactly once without
                    // sharing a counter.
                    for (int i = t; i < 100'000; i += 16) {
                        PushLeaderboardRequest push;
                        push.data.emplace();
                        push.data->id = "player-" + std::to_string(i);
                        push.data->name = "Pilot " + std::to_string(i);
                        // The remainders spread the profiles over many ranks in a repeatable way:
                        // number 100 gets level 3, stars 700 % 289 = 122, endless 0 and country
                        // "vn".
                        push.data->level = i % 97;
                        push.data->stars = (i * 7) % 289;
                        push.data->endless = i % 50;
                        push.data->country = i % 3 ? "vn" : "us";
                        Ask(server.port(), engine::MsgPackRecord::Encode(push));
                    }
                });
            for (std::thread& pusher : pushers)
                pusher.join();
        }
        const std::string read =
            engine::MsgPackRecord::Encode(ReadLeaderboardRequest{5, "player-50000", 50, ""});
        std::vector<double> alone;
        // Runs after all pushers have been joined, so these reads have the server to themselves.
        for (int i = 0; i < 50; ++i)
            alone.push_back(Ask(server.port(), read).second);
        std::sort(alone.begin(), alone.end());
        std::atomic<bool> reading = true;
        std::vector<std::thread> readers;
        for (int i = 0; i < 32; ++i)
            readers.emplace_back([&] {
                // Each reader sends its next request as soon as the last one is answered, which
                // keeps up to 32 reads in progress until the flag drops.
                while (reading)
                    Ask(server.port(), read);
            });
        std::vector<double> backups;
        SyncData::SaveRequest save;
        // A backup of 30 KB of one repeated byte.
        save.data = SyncData::SaveData{"bench-device", std::string(30 * 1024, 'd')};
        const std::string saveBody = engine::MsgPackRecord::Encode(save);
        // Sent one after another while the readers are still busy; the flag is cleared only when
        // all 40 are done.
        for (int i = 0; i < 40; ++i)
            backups.push_back(Ask(server.port(), saveBody).second);
        reading = false;
        for (std::thread& reader : readers)
            reader.join();
        std::sort(backups.begin(), backups.end());
        state.counters["board_read_median_ms"] = alone[alone.size() / 2];
        state.counters["backup_behind_32_readers_median_ms"] = backups[backups.size() / 2];
        state.counters["backup_behind_32_readers_max_ms"] = backups.back();
        state.counters["resident_peak_MB"] = server.Peak();
    }
}
BENCHMARK(BM_BoardAmongAHundredThousand)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
