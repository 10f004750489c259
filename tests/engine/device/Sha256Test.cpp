/*
 * Checks SHA-256 digests as hex text against one shared table of messages. The table goes first
 * through the one-call path, then through an object fed in pieces, so a fault in carrying bytes
 * between updates shows apart from one in the hash itself. The last case reuses an object after it
 * has finished.
 */
#include "engine/device/Sha256.h"

#include <gtest/gtest.h>

namespace {

using engine::Sha256;

// FIPS 180-4 examples, plus lengths around the padding edges (55/56 bytes fit or spill the length
// into a second block; 64 fills one exactly), digests from coreutils sha256sum.
struct Vector {
    std::string message;
    const char* digest;
};

std::vector<Vector> Vectors()
{
    // The 119 and 120 byte rows meet the padding edge one block later: 119 + 1 marker + 8 length
    // bytes fill two 64-byte blocks, 120 needs a third.
    return {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrs"
         "mnopqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1'000'000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(65, 'a'), "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0"},
        {std::string(119, 'a'), "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
        {std::string(120, 'a'), "2f3d335432c70b580af0e8e1b3674a7c020d683aa5f73aaaedfdc55af904c21c"},
    };
}

TEST(Sha256, KnownDigests)
{
    for (const auto& v : Vectors())
        EXPECT_EQ(Sha256::Hex(v.message), v.digest) << "length " << v.message.size();
}

TEST(Sha256, PiecesGiveTheSameDigestAsOneCall)
{
    for (const auto& v : Vectors()) {
        // Each message is hashed once per split point, so the million-byte one would cost about a
        // million full passes.
        if (v.message.size() > 200)
            continue;
        // Both ends count: split 0 and split == size pass an empty piece, which must not change
        // the digest.
        for (std::size_t split = 0; split <= v.message.size(); ++split) {
            Sha256 hash;
            hash.Update(std::string_view(v.message).substr(0, split));
            hash.Update(std::string_view(v.message).substr(split));
            EXPECT_EQ(Sha256::ToHex(hash.Finish()), v.digest) << "split at " << split;
        }
        Sha256 bytewise;
        for (char c : v.message)
            bytewise.Update(&c, 1);
        EXPECT_EQ(Sha256::ToHex(bytewise.Finish()), v.digest);
    }
}

TEST(Sha256, FinishStartsOver)
{
    Sha256 hash;
    hash.Update("abc");
    // The digest is dropped; only the reset matters, else the next one would also cover this first
    // "abc".
    hash.Finish();
    hash.Update("abc");
    // Row 1 must stay "abc".
    EXPECT_EQ(Sha256::ToHex(hash.Finish()), Vectors()[1].digest);
}

} // namespace
