// The body cipher with framing against raw AES-256-CBC of the same bytes: the key derivation
// and the framing must not dominate for typical bodies (50 bytes to 4 KiB). OpensslSpeed* is what
// `openssl speed -evp aes-256-cbc` measures (one context, the library's update call over and over,
// no vector restart), the yardstick of the message path in the same run.
#include "net/protocol/Crypt.h"
#include "net/protocol/Frame.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

namespace {

using namespace Brindle;

constexpr const char* kKey = "0123456789abcdefghijklmnopqrstuv";

Platform::Bytes Body(std::size_t n) { return Platform::Bytes(n, 0x5A); }

void OpensslSpeed(benchmark::State& state, bool encrypt) {
    const auto k = *Crypt::DeriveKeyIv(kKey);
    const auto n = static_cast<int>(state.range(0));
    Platform::Bytes in = Body(static_cast<std::size_t>(n)), out(static_cast<std::size_t>(n) + 16);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, k.key.data(), k.iv.data(), encrypt ? 1 : 0);
    int len = 0;
    for (auto _ : state) {
        EVP_CipherUpdate(ctx, out.data(), &len, in.data(), n);
        benchmark::DoNotOptimize(out.data());
    }
    EVP_CIPHER_CTX_free(ctx);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
void OpensslSpeedEncrypt(benchmark::State& state) { OpensslSpeed(state, true); }
void OpensslSpeedDecrypt(benchmark::State& state) { OpensslSpeed(state, false); }

void RawAesEncrypt(benchmark::State& state) {
    const auto k = *Crypt::DeriveKeyIv(kKey);
    const auto body = Body(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Platform::Aes256CbcEncrypt(k.key, k.iv, body));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// As a link sends: the frame of the encrypted body, one buffer per message.
void EncryptAndFrame(benchmark::State& state) {
    const auto body = Body(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Crypt::EncryptFrame(3011, body, kKey));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void RawAesDecrypt(benchmark::State& state) {
    const auto k = *Crypt::DeriveKeyIv(kKey);
    const auto cipher = Platform::Aes256CbcEncrypt(k.key, k.iv, Body(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(Platform::Aes256CbcDecrypt(k.key, k.iv, cipher));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// As a link receives: frames cut from the stream, each body decrypted into the receive loop's
// buffer.
void CutAndDecrypt(benchmark::State& state) {
    const auto frame = *Crypt::EncryptFrame(5011, Body(static_cast<std::size_t>(state.range(0))), kKey);
    FrameCutter cutter;
    Platform::Bytes plain;
    const FrameCutter::Sink sink = [&](std::uint16_t, std::span<const std::uint8_t> body) {
        benchmark::DoNotOptimize(Crypt::DecryptBytes(body, kKey, plain));
    };
    for (auto _ : state) cutter.Feed(frame, sink);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The same with a new buffer for every body.
void CutAndDecryptNewBuffer(benchmark::State& state) {
    const auto frame = *Crypt::EncryptFrame(5011, Body(static_cast<std::size_t>(state.range(0))), kKey);
    FrameCutter cutter;
    const FrameCutter::Sink sink = [](std::uint16_t, std::span<const std::uint8_t> body) {
        benchmark::DoNotOptimize(Crypt::DecryptBytes(body, kKey));
    };
    for (auto _ : state) cutter.Feed(frame, sink);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// What every message would pay without the per-key cache: about a hundred SHA-1 runs.
void DeriveUncached(benchmark::State& state) {
    const std::string_view key = kKey;
    const auto* p = reinterpret_cast<const std::uint8_t*>(key.data());
    const std::uint8_t salt[] = {'3', '2'};
    for (auto _ : state) {
        auto base = Platform::Pbkdf1Sha1Base({p, key.size()}, salt, 100);
        benchmark::DoNotOptimize(Platform::Pbkdf1Sha1Block(base, 0));
        benchmark::DoNotOptimize(Platform::Pbkdf1Sha1Block(base, 1));
        benchmark::DoNotOptimize(Platform::Pbkdf1Sha1Block(base, 2));
    }
}

#define SIZES Arg(50)->Arg(256)->Arg(1024)->Arg(4096)
BENCHMARK(OpensslSpeedEncrypt)->SIZES;
BENCHMARK(RawAesEncrypt)->SIZES;
BENCHMARK(EncryptAndFrame)->SIZES;
BENCHMARK(OpensslSpeedDecrypt)->SIZES;
BENCHMARK(RawAesDecrypt)->SIZES;
BENCHMARK(CutAndDecrypt)->SIZES;
BENCHMARK(CutAndDecryptNewBuffer)->SIZES;
BENCHMARK(DeriveUncached);

} // namespace
