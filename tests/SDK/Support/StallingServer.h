#pragma once
// A loopback port that takes connections and never serves them, as a network can fail a phone: it accepts
// and never answers (the kernel completes the TCP handshake, nobody reads), it accepts and breaks off the TLS
// handshake (a record header that promises more and nothing after it), or it drops the packets (its accept
// queue is kept full, so the kernel drops every new SYN). Stops with the object.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

namespace SdkTesting {

class StallingServer {
public:
    enum class Kind { NeverAnswers, BreaksOffTls, DropsPackets };

    explicit StallingServer(Kind kind) : kind_(kind) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
            listen(listener_, kind == Kind::DropsPackets ? 0 : 16) != 0)
            return;
        port_ = ntohs(address.sin_port);
        if (kind == Kind::DropsPackets) {
            // Connections of our own that nobody accepts fill the queue.
            for (int i = 0; i < 3; ++i) {
                int fill = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
                connect(fill, reinterpret_cast<sockaddr*>(&address), sizeof address);
                held_.push_back(fill);
            }
        }
        if (kind == Kind::BreaksOffTls) thread_ = std::thread([this] { Serve(); });
    }
    ~StallingServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (int fd : held_)
            close(fd);
        if (listener_ >= 0) close(listener_);
    }
    StallingServer(const StallingServer&) = delete;
    StallingServer& operator=(const StallingServer&) = delete;

    int port() const { return port_; }  // 0 when the port could not be opened

private:
    void Serve() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            int peer = accept(listener_, nullptr, nullptr);
            if (peer < 0) continue;
            char hello[4096];
            pollfd q{peer, POLLIN, 0};
            if (poll(&q, 1, 1000) > 0) (void)!read(peer, hello, sizeof hello);
            // A handshake record of 16 KiB begins, and nothing of it follows.
            const unsigned char header[] = {0x16, 0x03, 0x03, 0x40, 0x00};
            (void)!write(peer, header, sizeof header);
            held_.push_back(peer);
        }
    }

    Kind kind_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_ = false;
    std::vector<int> held_;  // the serving thread's until it is joined
    std::thread thread_;
};

}  // namespace SdkTesting
