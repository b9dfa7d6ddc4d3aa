// One-producer, one-consumer message queue between the main and audio threads:
// unbounded, a send never blocks and fails only once the receiver is gone, a
// receive never waits.
#pragma once
#include <readerwriterqueue/readerwriterqueue.h>
#include <atomic>
#include <memory>
#include <optional>
#include <utility>

#include "fail.h"

template <class T>
struct Channel {
    moodycamel::ReaderWriterQueue<T> queue{64};
    std::atomic<bool> sender_gone{false};
    std::atomic<bool> receiver_gone{false};
};

template <class T>
class Sender {
public:
    explicit Sender(std::shared_ptr<Channel<T>> channel) : channel_(std::move(channel)) {}
    Sender(Sender&&) noexcept = default;
    Sender& operator=(Sender&& other) noexcept {
        if (this != &other) {
            close();
            channel_ = std::move(other.channel_);
        }
        return *this;
    }
    ~Sender() { close(); }

    // False when the receiving end has been dropped.
    bool send(const T& message) {
        if (!channel_ || channel_->receiver_gone) return false;
        channel_->queue.enqueue(message);
        return true;
    }

private:
    // The receiver drains what was sent, then sees the queue disconnected.
    void close() {
        if (channel_) channel_->sender_gone = true;
        channel_.reset();
    }

    std::shared_ptr<Channel<T>> channel_;
};

enum class Receive { Message, Empty, Disconnected };

template <class T>
class Receiver {
public:
    explicit Receiver(std::shared_ptr<Channel<T>> channel) : channel_(std::move(channel)) {}
    Receiver(Receiver&&) noexcept = default;
    Receiver& operator=(Receiver&& other) noexcept {
        if (this != &other) {
            close();
            channel_ = std::move(other.channel_);
        }
        return *this;
    }
    ~Receiver() { close(); }

    // Drops this end: every later send fails.
    void close() {
        if (channel_) channel_->receiver_gone = true;
        channel_.reset();
    }

    Receive try_receive(T& out) {
        if (!channel_) return Receive::Disconnected;
        if (channel_->queue.try_dequeue(out)) return Receive::Message;
        // A message sent just before the sender went away is still delivered.
        if (channel_->sender_gone)
            return channel_->queue.try_dequeue(out) ? Receive::Message : Receive::Disconnected;
        return Receive::Empty;
    }

private:
    std::shared_ptr<Channel<T>> channel_;
};

template <class T>
std::pair<Sender<T>, Receiver<T>> make_channel() {
    auto channel = std::make_shared<Channel<T>>();
    return {Sender<T>(channel), Receiver<T>(channel)};
}

// The game's send: a receiver that has gone (the audio thread ended) stops the program.
template <class T>
void send_or_fail(Sender<T>& sender, const T& message) {
    if (!sender.send(message)) fail_unexpected("sending on a closed channel");
}
