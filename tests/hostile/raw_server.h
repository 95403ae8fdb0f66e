#pragma once
// A loopback TCP server that answers HTTP by hand, byte by byte if need be, so a test can be the
// server a well-behaved library would never be: one that stalls, trickles, never stops sending.
// Connections are served one after another on one thread; every loop in here ends when the
// client goes away, the server is destroyed, or a hard deadline passes.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace hostile {

class RawServer;

// One accepted connection, its request already read.
class Connection {
public:
    Connection(int fd, const RawServer& server) : fd_(fd), server_(server) {}

    // False once the client has gone, the server is stopping or the deadline has passed.
    bool send(std::string_view bytes);
    // Holds the connection open, sending nothing, until the client hangs up (or the server stops).
    void stall();
    bool alive() const;
    size_t sent() const { return sent_; }

private:
    int fd_;
    const RawServer& server_;
    size_t sent_ = 0;
};

class RawServer {
public:
    // serve(connection, n): what to do on the n-th connection, counting from 1.
    using Serve = std::function<void(Connection&, int)>;

    explicit RawServer(Serve serve, std::chrono::seconds deadline = std::chrono::seconds(30))
        : serve_(std::move(serve)),
          deadline_(std::chrono::steady_clock::now() + deadline),
          listener_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 4);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { run(); });
    }
    ~RawServer() {
        stopping_ = true;
        thread_.join();
        ::close(listener_);
    }
    RawServer(const RawServer&) = delete;
    RawServer& operator=(const RawServer&) = delete;

    std::string url(const std::string& path = "/config") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int port() const { return port_; }
    int connections() const { return connections_; }  // accepted, whatever they sent
    // Waits up to `limit` for connection n to be over; the bytes it handed to the kernel, or
    // nothing when it is still going.
    std::optional<size_t> sentOn(int n, std::chrono::milliseconds limit) const {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (finished_ < n && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (finished_ < n) return std::nullopt;
        return lastSent_.load();
    }

    bool running() const { return !stopping_ && std::chrono::steady_clock::now() < deadline_; }

private:
    void run() {
        while (running()) {
            pollfd waiting{listener_, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0) continue;
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            // Short send timeouts let a blocked send notice the stop flag.
            timeval tick{0, 100'000};
            ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tick, sizeof tick);
            Connection connection(fd, *this);
            // Counted before the request is read: a TLS hello is a connection too.
            const int n = ++connections_;
            if (readRequest(fd)) serve_(connection, n);
            ::close(fd);
            lastSent_ = connection.sent();
            ++finished_;
        }
    }

    bool readRequest(int fd) {
        std::string request;
        char buffer[4096];
        while (running() && request.find("\r\n\r\n") == std::string::npos &&
               request.size() < 65536) {
            pollfd readable{fd, POLLIN, 0};
            if (::poll(&readable, 1, 50) <= 0) continue;
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0) return false;
            request.append(buffer, static_cast<size_t>(got));
        }
        return request.find("\r\n\r\n") != std::string::npos;
    }

    Serve serve_;
    const std::chrono::steady_clock::time_point deadline_;
    int listener_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    std::atomic<int> finished_{0};
    std::atomic<size_t> lastSent_{0};
    std::thread thread_;
};

inline bool Connection::alive() const {
    if (!server_.running()) return false;
    pollfd peer{fd_, POLLIN, 0};
    if (::poll(&peer, 1, 0) <= 0) return true;
    char byte;
    return ::recv(fd_, &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0;  // 0: the client hung up
}

inline bool Connection::send(std::string_view bytes) {
    while (!bytes.empty()) {
        if (!alive()) return false;
        const ssize_t put = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        if (put <= 0) return false;
        sent_ += static_cast<size_t>(put);
        bytes.remove_prefix(static_cast<size_t>(put));
    }
    return true;
}

inline void Connection::stall() {
    while (alive()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// A whole response with a body and its length.
inline std::string response(std::string_view status, std::string_view body,
                            std::string_view headers = "Content-Type: application/json\r\n") {
    return "HTTP/1.1 " + std::string(status) + "\r\n" + std::string(headers) +
           "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
           std::string(body);
}

}  // namespace hostile
