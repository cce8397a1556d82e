#pragma once

#include "support/TestEngine.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#ifndef BRINDLE_ASSETS_DIR
#error "BRINDLE_ASSETS_DIR must name the project's assets folder"
#endif

namespace Brindle::Testing {

inline std::string AssetsDir() { return BRINDLE_ASSETS_DIR; }

// A file of the sample data set, by its path below assets/.
inline std::string ReadAssetFile(const std::string& relativePath) {
    std::ifstream in(AssetsDir() + "/" + relativePath, std::ios::binary);
    if (!in) throw std::runtime_error("missing sample file " + relativePath);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The frame driver with the two things the data tests need on top: a behaviour on a new object,
// and frames stepped until a condition holds (support/Wait.h).
class DataTestEngine : public TestEngine {
public:
    template <class T>
    T* AddBehaviour(const std::string& name) {
        return CreateObject(name)->AddComponent<T>();
    }

    Waited StepUntil(const std::function<bool()>& condition, const Within& within = {}) {
        return FramesUntil(condition, within);
    }
};

} // namespace Brindle::Testing
