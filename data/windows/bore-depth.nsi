; The Windows setup a person clicks through: welcome, licence, for all users
; or just me, folder, progress and finish. Just me needs no administrator
; and installs under %LOCALAPPDATA%\Programs; all users installs under
; Program Files. A reinstall or an upgrade replaces what is there, a
; downgrade is refused, and a running program is asked to close first.
; The MSI (bore-depth.wxs.in) installs the same program: one of the two on a
; PC, and one version in one mode, so the setup refuses to install where the
; MSI has, in the other mode, or over a newer version.
; Built by make_setup (scripts/windows-setup.sh) in the folder the files are
; staged in: makensis -DVERSION=1.2.3 -DOUTFILE=... bore-depth.nsi, and
; -DSIGNER=scripts/windows-sign.sh -DSIGN_HOMEPAGE=... to sign the
; uninstaller as makensis writes it, before it packs it.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!define PRODUCT "Bore-depth calculator"
!define PUBLISHER "DRQ MORNVale"
!define HOMEPAGE "https://www.drq-mornvale.example/"
!define EXE "bore-depth.exe"
; The mutex the program holds while it runs (app/windows/running_mark.h).
!define RUNNING_MARK "BoreDepthCalculator.Running"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\BoreDepth"
; The MSI's, which stays the same for the life of the program.
!define MSI_UPGRADE_CODE "{6F1B6C64-2D0B-4C55-9E0A-8A6C2B7F3E41}"

!ifdef SIGNER
!uninstfinalize 'bash "${SIGNER}" "%1" "${SIGN_HOMEPAGE}"' = 0
!endif

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "MIT licence; Qt 6 under the LGPL 3"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
; A folder chosen before is offered again.
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
; Keys for the choice, as every other choice of the pages has one.
!define MULTIUSER_INSTALLMODEPAGE_TEXT_ALLUSERS "Install for &anyone using this computer"
!define MULTIUSER_INSTALLMODEPAGE_TEXT_CURRENTUSER "Install just for &me"
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WordFunc.nsh

!define MUI_ICON "bore-depth.ico"
!define MUI_UNICON "bore-depth.ico"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "licence-page.txt"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!define MUI_PAGE_CUSTOMFUNCTION_PRE RefuseOtherInstalls
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!define MUI_FINISHPAGE_RUN_TEXT "Start ${PRODUCT}"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; The program's files, in the installer and in the uninstaller alike.
!macro ProgramFiles DO
    ${DO} "${EXE}"
    ${DO} "LICENSE.txt"
    ${DO} "Qt-LGPL-3.0.txt"
    ${DO} "Qt-GPL-3.0.txt"
    ${DO} "HanaMinA-LICENSE.txt"
    ${DO} "README.txt"
!macroend
!define Install "File"
!define Remove "!insertmacro RemoveFile"
!macro RemoveFile NAME
    Delete "$INSTDIR\${NAME}"
!macroend

; Files in use cannot be replaced or removed: the user closes the program.
!macro WaitUntilClosed
    ${Do}
        ; SYNCHRONIZE access; a handle, if any, only says that it exists.
        System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "Global\${RUNNING_MARK}") p .r0'
        ${If} $0 = 0
            System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "Local\${RUNNING_MARK}") p .r0'
        ${EndIf}
        ${IfThen} $0 = 0 ${|} ${Break} ${|}
        System::Call 'kernel32::CloseHandle(p r0)'
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
            "${PRODUCT} is running. Close every window of it, then press Retry." \
            /SD IDCANCEL IDRETRY +2
        Abort "${PRODUCT} is still running."
    ${Loop}
!macroend

Function .onInit
    !insertmacro MULTIUSER_INIT
    ; Before any page: nothing the user chooses changes this refusal.
    Call RefuseBesideMsi
FunctionEnd

!macro Refuse TEXT
    MessageBox MB_OK|MB_ICONSTOP "${TEXT}" /SD IDOK
    SetErrorLevel 2
    Quit
!macroend

; One install on a PC: none by the MSI (refused before the first page), none
; in the other mode, and none newer in the mode chosen. A reinstall or an
; upgrade in that mode goes on.
Function RefuseBesideMsi
    System::Call 'msi::MsiEnumRelatedProductsW(w "${MSI_UPGRADE_CODE}", i 0, i 0, w .r0) i .r1'
    ${If} $1 = 0
        StrCpy $2 ${NSIS_MAX_STRLEN}
        System::Call 'msi::MsiGetProductInfoW(w r0, w "VersionString", w .r3, *i r2) i .r1'
        ${IfThen} $1 <> 0 ${|} StrCpy $3 "" ${|}
        !insertmacro Refuse "${PRODUCT} $3 is installed on this computer by its MSI package. Uninstall it first to install it with this setup: the setup and the MSI cannot both install it."
    ${EndIf}
FunctionEnd

Function RefuseOtherInstalls
    ${If} $MultiUser.InstallMode == "AllUsers"
        ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
        ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "DisplayVersion"
        StrCpy $2 "for anyone using this computer"
        StrCpy $3 "just for you"
    ${Else}
        ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "DisplayVersion"
        ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
        StrCpy $2 "just for you"
        StrCpy $3 "for anyone using this computer"
    ${EndIf}
    ${If} $0 != ""
        ${VersionCompare} "$0" "${VERSION}" $4
        ${If} $4 = 1
            !insertmacro Refuse "${PRODUCT} $0, newer than this setup's ${VERSION}, is already installed $2. Uninstall it first to install this version."
        ${EndIf}
    ${EndIf}
    ${If} $1 != ""
        ${VersionCompare} "$1" "${VERSION}" $4
        ${If} $4 = 1
            !insertmacro Refuse "${PRODUCT} $1, newer than this setup's ${VERSION}, is already installed $3. Uninstall it first to install this version."
        ${EndIf}
        !insertmacro Refuse "${PRODUCT} $1 is already installed $3. Uninstall it first, or install this version $3 too: one install of it on a computer."
    ${EndIf}
FunctionEnd

Section "Install"
    ; Silent, no page ran.
    Call RefuseOtherInstalls
    !insertmacro WaitUntilClosed
    ; What an earlier install of this mode put there goes first, so that a
    ; reinstall or an upgrade leaves one program and one entry.
    ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
    ${AndIf} ${FileExists} "$0\uninstall.exe"
        DetailPrint "Removing the installed ${PRODUCT} from $0"
        ExecWait '"$0\uninstall.exe" /S /$MultiUser.InstallMode _?=$0' $1
        Delete "$0\uninstall.exe"
        RMDir "$0"
    ${EndIf}

    SetOutPath "$INSTDIR"
    !insertmacro ProgramFiles "${Install}"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0 \
        SW_SHOWNORMAL "" "Depth to machine the bore of a hot-runner nozzle"

    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE},0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" \
        '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
    ; Run where it is (_?=), not from the copy an uninstaller otherwise
    ; starts and leaves to itself at once: a deployment tool waits for the
    ; uninstall to end and has its exit code, 2 when it refused.
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" \
        '"$INSTDIR\uninstall.exe" /S /$MultiUser.InstallMode /RemoveSelf _?=$INSTDIR'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Function un.onInit
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/RemoveAfter" $R1
    ${IfNot} ${Errors}
        ; The copy an uninstall run where it is leaves: it removes that
        ; uninstaller's file and folder as soon as it has ended.
        ${For} $R2 1 300
            Delete "$INSTDIR\uninstall.exe"
            RMDir "$INSTDIR"
            ${IfNot} ${FileExists} "$INSTDIR\*.*"
                ${Break}
            ${EndIf}
            Sleep 100
        ${Next}
        ; And the user's programs folder, as the uninstall would have.
        ClearErrors
        ${GetOptions} $R0 "/CurrentUser" $R1
        ${IfNot} ${Errors}
            RMDir "$LOCALAPPDATA\Programs"
        ${EndIf}
        SetErrorLevel 0
        Quit
    ${EndIf}
    !insertmacro MULTIUSER_UNINIT
    ; Started from its folder without a mode, it finds the entry that names
    ; its folder.
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
    ${AndIf} $1 != $INSTDIR
        Call un.MultiUser.InstallMode.AllUsers
    ${ElseIf} $1 == $INSTDIR
    ${AndIf} $0 != $INSTDIR
        Call un.MultiUser.InstallMode.CurrentUser
    ${EndIf}
FunctionEnd

Section "Uninstall"
    !insertmacro WaitUntilClosed
    !insertmacro ProgramFiles "${Remove}"
    Delete "$INSTDIR\uninstall.exe"
    ; Run where it is, it cannot remove its own file: a copy of it in the
    ; temporary folder, which Windows clears, removes it once it has ended,
    ; when the quiet uninstall asks (a setup that runs it so, to replace it,
    ; removes the file itself and installs into the folder at once).
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/RemoveSelf" $R1
    ${IfNot} ${Errors}
    ${AndIf} ${FileExists} "$INSTDIR\uninstall.exe"
        GetTempFileName $0
        Delete $0
        CopyFiles /SILENT "$INSTDIR\uninstall.exe" "$0.exe"
        Exec '"$0.exe" /S /RemoveAfter /$MultiUser.InstallMode _?=$INSTDIR'
    ${EndIf}
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    ; A user's programs folder and list of programs to uninstall, which the
    ; install made where there were none; left where they hold anything else.
    ${If} $MultiUser.InstallMode == "CurrentUser"
        RMDir "$LOCALAPPDATA\Programs"
        DeleteRegKey /ifempty HKCU "Software\Microsoft\Windows\CurrentVersion\Uninstall"
    ${EndIf}
SectionEnd
