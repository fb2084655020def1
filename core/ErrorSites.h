// The procedures that report failures, under the names the error box shows.
// Users and their bug reports know the program by these names, so they stay
// as they are; this table says where each one lives now.
//
//   reported module             | where
//   ----------------------------|-------------------------------------------
//   Module modMain              | app/Application.cpp (the start-up steps)
//   Module Module1              | app/Application.cpp (applying the settings)
//   Module Module2              | placement/ScreenPlacement.cpp
//   Form frmTimer               | widget/HideTimer.cpp
//   Class Module cfMain         | widget/HostWindow.cpp
//   Class Module cwVelmar       | widget/PictureWidget.cpp
#pragma once

#include "core/Errors.h"

namespace q::site {

constexpr ErrorSite mainRoutine{"main_routine", ModuleKind::Module, "modMain"};
constexpr ErrorSite addImagesToImageList{"addImagesToImageList", ModuleKind::Module, "modMain"};
constexpr ErrorSite getToolSettingsFile{"getToolSettingsFile", ModuleKind::Module, "modMain"};
constexpr ErrorSite readSettingsFile{"readSettingsFile", ModuleKind::Module, "modMain"};
constexpr ErrorSite adjustMainControls{"adjustMainControls", ModuleKind::Module, "Module1"};
constexpr ErrorSite determineScreenDimensions{"determineScreenDimensions", ModuleKind::Module,
                                              "Module2"};
constexpr ErrorSite makeVisibleFormElements{"makeVisibleFormElements", ModuleKind::Module,
                                            "Module2"};
constexpr ErrorSite mainScreen{"mainScreen", ModuleKind::Module, "Module2"};
constexpr ErrorSite revealWidgetTimer{"revealWidgetTimer_Timer", ModuleKind::Form, "frmTimer"};
constexpr ErrorSite setWindowZordering{"setWindowZordering", ModuleKind::ClassModule, "cfMain"};
constexpr ErrorSite pictureHidden{"Hidden", ModuleKind::ClassModule, "cwVelmar"};
constexpr ErrorSite btnOpenFileClick{"btnOpenFile_Click", ModuleKind::Form, "velmarPrefs"};
constexpr ErrorSite btnDefaultEditorClick{"btnDefaultEditor_Click", ModuleKind::Form,
                                          "velmarPrefs"};
constexpr ErrorSite adjustPrefsControls{"adjustPrefsControls", ModuleKind::Form, "velmarPrefs", 0};
constexpr ErrorSite btnSaveClick{"btnSave_Click", ModuleKind::Form, "velmarPrefs"};
constexpr ErrorSite positionTimerTimer{"positionTimer_Timer", ModuleKind::Form, "velmarPrefs"};

} // namespace q::site
