// GalleryFrame: the main window of the gallery program, the skin engine's
// frame with the few reactions of a program that the gallery skin shows:
// the Colours button (ident 1600) opens the popup menu below it, the
// chosen colour is printed ("chosen: Teal"), the list 1300 gets rows of
// the program, the progress bar 1130 and the direct3D window 1700 are
// animated by a timer, and the close button (1001) closes the window.
#pragma once

#include <lumo_mfc/CLumoFrameWnd.h>
#include <lumo_mfc/CLumoListDataString.h>

class GalleryFrame : public CLumoFrameWnd {
public:
    // The idents of the gallery skin the program reacts to.
    static constexpr int kClose = 1001;
    static constexpr int kProgress = 1130;
    static constexpr int kProgramList = 1300;
    static constexpr int kMenuButton = 1600;
    static constexpr int kMenuHolder = 1610;
    static constexpr int kMenu = 1612;
    static constexpr int kDrawing = 1700;
    // The animation's step, in milliseconds (25 pictures a second).
    static constexpr UINT kFrameTime = 40;

    GalleryFrame();

    BOOL DispatchChildMessage(UINT code, CLumoWnd* pSender, int a, int b, int c, BOOL bReset) override;
    void OnTimer(UINT_PTR nIDEvent) override;

    // Draws picture number `step` of the animation into the direct3D
    // window, as another renderer would.
    void DrawStep(int step);

private:
    // Whether something on the page shown is animated.
    bool Animated();

    CLumoListDataString m_rows;
    int m_nStep = 0;
    bool m_bTimer = false;
};
