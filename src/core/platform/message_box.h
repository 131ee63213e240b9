#pragma once

#include <string>

namespace tevano {

// Modal message boxes. The call returns when the user has answered.
class MessageBox {
public:
    enum class Buttons { Ok, YesNo };
    enum class Icon { None, Information, Question, Exclamation };
    enum class Answer { Ok, Yes, No };

    virtual ~MessageBox() = default;

    virtual Answer Show(const std::string& text, const std::string& title, Buttons buttons,
                        Icon icon) = 0;
};

}  // namespace tevano
