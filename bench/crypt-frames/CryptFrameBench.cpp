// The body cipher with framing against raw AES-256-CBC of the same bytes: the key derivation
// and the framing must not dominate for typical bodies (50 bytes to 4 KiB).
#include "net/protocol/Crypt.h"
#include "net/protocol/Frame.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Brindle;

constexpr const char* kKey = "0123456789abcdefghijklmnopqrstuv";

Platform::Bytes Body(std::size_t n) { return Platform::Bytes(n, 0x5A); }

void RawAesEncrypt(benchmark::State& state) {
    const auto k = *Crypt::DeriveKeyIv(kKey);
    const auto body = Body(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Platform::Aes256CbcEncrypt(k.key, k.iv, body));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void EncryptAndFrame(benchmark::State& state) {
    const auto body = Body(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto cipher = Crypt::EncryptBytes(body, kKey);
        benchmark::DoNotOptimize(Frame::Build(3011, *cipher));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void RawAesDecrypt(benchmark::State& state) {
    const auto k = *Crypt::DeriveKeyIv(kKey);
    const auto cipher = Platform::Aes256CbcEncrypt(k.key, k.iv, Body(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(Platform::Aes256CbcDecrypt(k.key, k.iv, cipher));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void CutAndDecrypt(benchmark::State& state) {
    const auto frame = *Frame::Build(5011, *Crypt::EncryptBytes(Body(static_cast<std::size_t>(state.range(0))), kKey));
    FrameCutter cutter;
    for (auto _ : state) {
        cutter.Feed(frame, [](std::uint16_t, std::span<const std::uint8_t> body) {
            benchmark::DoNotOptimize(Crypt::DecryptBytes(body, kKey));
        });
    }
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
BENCHMARK(RawAesEncrypt)->SIZES;
BENCHMARK(EncryptAndFrame)->SIZES;
BENCHMARK(RawAesDecrypt)->SIZES;
BENCHMARK(CutAndDecrypt)->SIZES;
BENCHMARK(DeriveUncached);

} // namespace
