#pragma once
// A fake of the platform's social login for tests that replace that service, not the screens' way to
// it: the client's account layer (OrvaneManager) asks this one once it is installed. Its graph keeps
// each request until the test answers it, so a test sees what was asked and plays the answer.
//
//   Testing::FakeSocialLogin social;
//   social.Install();
//   ...                                          // a screen asks for a picture
//   social.Answer(0, Texture2D(8, 8).EncodeToPNG());   // the first request's picture arrives
#include <string>
#include <utility>
#include <vector>

#include "platform/services/AccountServices.h"

namespace Brindle::Testing {

class FakeSocialLogin : public Platform::SocialLogin {
public:
    struct Request {
        std::string path;
        Done done;
    };
    std::vector<Request> graph;  // every graph request, in order

    void Init(std::function<void()> done) override {
        initialized_ = true;
        if (done) done();
    }
    std::string GraphBaseUrl() const override { return "https://graph.test/"; }
    void GraphGet(std::string path, Done done) override { graph.push_back({std::move(path), std::move(done)}); }

    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& r : graph) paths.push_back(r.path);
        return paths;
    }
    // The n-th request answered with the raw bytes (a picture's, for a picture path).
    void Answer(std::size_t n, std::string raw) {
        if (n >= graph.size() || !graph[n].done) return;
        Done done = std::move(graph[n].done);
        graph[n].done = nullptr;
        done(Result{false, "", std::move(raw)});
    }
};

}  // namespace Brindle::Testing
