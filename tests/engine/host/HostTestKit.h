#pragma once

// Shared by the host tests: a scene object that answers host callbacks by name and keeps what it got.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace hosttest {

class Receiver : public engine::Component {
public:
    std::vector<std::string> got;
    std::vector<long long> frames;  // the frame each one came in

    void Answer(std::initializer_list<const char*> methods) {
        for (const char* m : methods) {
            std::string name = m;
            RegisterMethod(name, [this, name] {
                got.push_back(name);
                frames.push_back(engine().time().frameCount);
            });
        }
    }
};

}  // namespace hosttest
