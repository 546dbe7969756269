#pragma once

// The six screens, each with its controls and one handler per handled event.
// Values travel forward only through the public fields of the receiving screen.

#include "ui/screen.h"

#include <QString>

#include <string_view>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace core {
struct NozzleType;
}

namespace ui {

class CalculateToolInfo final : public Screen {
public:
    explicit CalculateToolInfo(Program& program);

private:
    void bindControls(QWidget& window) override;
    void releaseControls() override;
    void onCommand1Click();

    QPushButton* Command1 = nullptr;
};

class CalculateToolSel final : public Screen {
public:
    explicit CalculateToolSel(Program& program);

private:
    void bindControls(QWidget& window) override;
    void releaseControls() override;
    void onCommand1Click();

    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QPushButton* Command1 = nullptr;
};

class InputForm;

// The two type screens differ only in their series and in the tip group,
// which only the first series has.
class TypeScreen : public Screen {
protected:
    TypeScreen(Program& program, const ScreenLayout& layout, std::string_view seriesTag);

    virtual void rememberTipGroup(const core::NozzleType&) {}
    virtual void handOverTipGroup(InputForm&) const {}

private:
    void bindControls(QWidget& window) override;
    void releaseControls() override;
    void onLoad() override;
    void onCombo1Click();
    void onCommand1Click();
    void remember(const core::NozzleType& type);

    std::string_view m_seriesTag;
    QComboBox* Combo1 = nullptr;
    QPushButton* Command1 = nullptr;

    double selBodyLength = 0;
    double selTipLength = 0;
    bool m_typeChosen = false;
};

class Q8VX final : public TypeScreen {
public:
    explicit Q8VX(Program& program);

private:
    void rememberTipGroup(const core::NozzleType& type) override;
    void handOverTipGroup(InputForm& input) const override;

    QString selTipGroup;
};

class Q8VZ final : public TypeScreen {
public:
    explicit Q8VZ(Program& program);
};

class InputForm final : public Screen {
public:
    explicit InputForm(Program& program);

    double bodyLength = 0;
    double tipLength = 0;
    QString sltType;
    QString userSltType;

private:
    void bindControls(QWidget& window) override;
    void releaseControls() override;
    void onCommand1Click();

    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QPushButton* Command1 = nullptr;
};

class ResultForm final : public Screen {
public:
    explicit ResultForm(Program& program);

    double theResult = 0;

    // Writes theResult into the depth label of a loaded screen.
    void showDepth();

private:
    void bindControls(QWidget& window) override;
    void releaseControls() override;
    void onLoad() override;
    void onCommand1Click();
    void copyDepth() const;

    QLabel* Label3 = nullptr;
    QPushButton* Command1 = nullptr;
};

} // namespace ui
