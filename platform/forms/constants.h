#pragma once

namespace forms {

// Mouse buttons and the shift mask of mouse and key events.
enum : int {
    vbLeftButton = 1,
    vbRightButton = 2,
    vbMiddleButton = 4,
    vbShiftMask = 1,
    vbCtrlMask = 2,
    vbAltMask = 4,
};

// Show styles.
enum : int { vbModeless = 0, vbModal = 1 };

// QueryUnload modes.
enum : int {
    vbFormControlMenu = 0, // the user closed the window
    vbFormCode = 1,        // Unload from code
    vbAppWindows = 2,      // the session ends
    vbAppTaskManager = 3,
    vbFormMDIForm = 4,
    vbFormOwner = 5, // the owner form is closing
};

// WindowState.
enum : int { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };

// Form BorderStyle.
enum : int {
    vbBSNone = 0,
    vbFixedSingle = 1,
    vbSizable = 2,
    vbFixedDialog = 3,
    vbFixedToolWindow = 4,
    vbSizableToolWindow = 5,
};

// MousePointer.
enum : int {
    vbDefault = 0,
    vbArrow = 1,
    vbCrosshair = 2,
    vbIbeam = 3,
    vbIconPointer = 4,
    vbSizePointer = 5,
    vbSizeNESW = 6,
    vbSizeNS = 7,
    vbSizeNWSE = 8,
    vbSizeWE = 9,
    vbUpArrow = 10,
    vbHourglass = 11,
    vbNoDrop = 12,
    vbArrowHourglass = 13,
    vbArrowQuestion = 14,
    vbSizeAll = 15,
    vbCustom = 99,
};

// ZOrder positions.
enum : int { vbBringToFront = 0, vbSendToBack = 1 };

// CheckBox values.
enum : int { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };

// Alignment of labels and text boxes.
enum : int { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };

// Style of buttons, check boxes and option buttons.
enum : int { vbButtonStandard = 0, vbButtonGraphical = 1 };

// BackStyle.
enum : int { vbTransparent = 0, vbOpaque = 1 };

// OLEDropMode.
enum : int { vbOLEDropNone = 0, vbOLEDropManual = 1, vbOLEDropAutomatic = 2 };
enum : int { vbOLEDragManual = 0, vbOLEDragAutomatic = 1 };

// Key codes (the values of KeyDown/KeyUp's KeyCode).
enum : int {
    vbKeyLButton = 1,
    vbKeyRButton = 2,
    vbKeyCancel = 3,
    vbKeyMButton = 4,
    vbKeyBack = 8,
    vbKeyTab = 9,
    vbKeyClear = 12,
    vbKeyReturn = 13,
    vbKeyShift = 16,
    vbKeyControl = 17,
    vbKeyMenu = 18,
    vbKeyPause = 19,
    vbKeyCapital = 20,
    vbKeyEscape = 27,
    vbKeySpace = 32,
    vbKeyPageUp = 33,
    vbKeyPageDown = 34,
    vbKeyEnd = 35,
    vbKeyHome = 36,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeySelect = 41,
    vbKeyPrint = 42,
    vbKeyExecute = 43,
    vbKeySnapshot = 44,
    vbKeyInsert = 45,
    vbKeyDelete = 46,
    vbKeyHelp = 47,
    vbKey0 = 48,
    vbKey9 = 57,
    vbKeyA = 65,
    vbKeyB = 66,
    vbKeyC = 67,
    vbKeyZ = 90,
    vbKeyNumpad0 = 96,
    vbKeyNumpad9 = 105,
    vbKeyMultiply = 106,
    vbKeyAdd = 107,
    vbKeySeparator = 108,
    vbKeySubtract = 109,
    vbKeyDecimal = 110,
    vbKeyDivide = 111,
    vbKeyF1 = 112,
    vbKeyF2 = 113,
    vbKeyF3 = 114,
    vbKeyF4 = 115,
    vbKeyF5 = 116,
    vbKeyF6 = 117,
    vbKeyF7 = 118,
    vbKeyF8 = 119,
    vbKeyF9 = 120,
    vbKeyF10 = 121,
    vbKeyF11 = 122,
    vbKeyF12 = 123,
    vbKeyF16 = 127,
    vbKeyNumlock = 144,
    vbKeyScrollLock = 145,
};

} // namespace forms
