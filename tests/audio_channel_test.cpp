/*
 * Checks the channel behaviour that the audio code relies on: messages arrive in send order, a
 * dropped sender still delivers what it sent before the receiver reports Disconnected, and send
 * returns false once its receiver is closed or moved over.
 */
#include <gtest/gtest.h>

#include "audio/channel.h"

namespace {

TEST(Channel, InOrderThenEmpty) {
    auto [sender, receiver] = make_channel<int>();
    for (int i = 0; i < 200; ++i) EXPECT_TRUE(sender.send(i));  // past the first block
    int v = -1;
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(receiver.try_receive(v), Receive::Message);
        EXPECT_EQ(v, i);
    }
    EXPECT_EQ(receiver.try_receive(v), Receive::Empty);
}

TEST(Channel, WhatWasSentBeforeTheSenderWentIsDelivered) {
    auto [sender, receiver] = make_channel<int>();
    {
        // Moving into a local in an inner scope destroys the sender at the closing brace, while
        // the binding's own sender is left moved-from.
        Sender<int> gone = std::move(sender);
        gone.send(7);
    }
    int v = 0;
    EXPECT_EQ(receiver.try_receive(v), Receive::Message);
    EXPECT_EQ(v, 7);
    // Disconnected appears only after the queued 7 has been delivered.
    EXPECT_EQ(receiver.try_receive(v), Receive::Disconnected);
}

TEST(Channel, SendFailsOnceTheReceiverIsClosedOrReplaced) {
    auto [sender, receiver] = make_channel<int>();
    receiver.close();
    EXPECT_FALSE(sender.send(1));
    int v = 0;
    EXPECT_EQ(receiver.try_receive(v), Receive::Disconnected);

    auto [first_sender, first_receiver] = make_channel<int>();
    auto [second_sender, second_receiver] = make_channel<int>();
    first_receiver = std::move(second_receiver);  // the first queue loses its receiver
    EXPECT_FALSE(first_sender.send(1));
    EXPECT_TRUE(second_sender.send(2));
    // After the move assignment first_receiver reads the second queue, so the 2 sent there reaches
    // it.
    EXPECT_EQ(first_receiver.try_receive(v), Receive::Message);
    EXPECT_EQ(v, 2);
}

}  // namespace
