#include "command.h"

namespace sh {

Command::Command(std::string name, std::string summary, Define define)
    : name(std::move(name)), summary(std::move(summary)), define(define) {
    All().push_back(this);
}

std::vector<const Command*>& Command::All() {
    static std::vector<const Command*> commands;
    return commands;
}

}  // namespace sh
