#pragma once
// Name entry, the data-protection consent popup and the popup that withdraws consent.
#include <string>

#include "flow/base_menu.h"

namespace engine {
class InputField;
}

namespace lovelines {

class SetNamePanel : public BaseMenu {
public:
    engine::InputField* name_Field = nullptr;

    // Saves the name (an empty field gives "Kara") and closes the panel.
    void SetNameInFiles();
    void PopMenu();

private:
    bool closing_ = false;  // the confirm button stays live during the close
};

class GDRPPopupCallbacks : public BaseMenu {
public:
    engine::Object* AccetptButton = nullptr;
    engine::Object* AfterAccetpt = nullptr;
    engine::Object* OkButton = nullptr;
    engine::Object* AfterOk = nullptr;
    std::string privacyPolicyAddress;  // set up with the popup

    void OnPrivacyButtonClicked();
    void AcceptedButtonClicked();
    void OnOkButtonClicked();

protected:
    void onStart() override;
};

class WithdrawPopup : public BaseMenu {
public:
    void YesBtnCallback();
    void NoBtnCallback();
};

}  // namespace lovelines
