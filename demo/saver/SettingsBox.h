// The screen saver's settings box: a live picture of the aurora beside the
// two settings (speed and colours, three choices each), OK and Cancel. OK
// (or Enter) saves the settings for the user; Cancel, Escape or the close
// box leave them as they were. The box is drawn in the aurora's own dark
// colours and moved by its caption band.
#pragma once

#include "AuroraSettings.h"
#include "AuroraView.h"

#include <win/user.h>

#include <vector>

class SettingsBox {
public:
    static constexpr int kWidth = 440;
    static constexpr int kHeight = 232;

    explicit SettingsBox(const AuroraSettings& settings);
    ~SettingsBox();
    SettingsBox(const SettingsBox&) = delete;
    SettingsBox& operator=(const SettingsBox&) = delete;

    // Shows the box centred in the work area; it ends the message loop when
    // it closes. False when the window cannot be made.
    bool Create();
    HWND Hwnd() const { return hwnd_; }
    const AuroraSettings& Settings() const { return settings_; }
    // Whether OK saved the settings.
    bool Saved() const { return saved_; }

    // Where a choice lies in the box: one of kSpeedNames, or of
    // kColourNames when `colours` is set.
    static RECT ChoiceRect(bool colours, int choice);

private:
    // A button of the box: one of the choices of a setting, OK, Cancel or
    // the close box in the caption band.
    enum class Action { Speed, Colours, Ok, Cancel, Close };
    struct Button {
        RECT rect;
        Action action;
        int value; // the choice, for Speed and Colours
        const char* label;
    };

    template <typename Object>
    friend LRESULT CALLBACK ObjectWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
    void Paint();
    void Press(const Button& button);
    void Close(bool save);
    bool IsSelected(const Button& button) const;

    AuroraSettings settings_;
    AuroraView preview_;
    std::vector<Button> buttons_;
    HWND hwnd_ = nullptr;
    bool saved_ = false;
    bool dragging_ = false;
    POINT grab_{};
};
