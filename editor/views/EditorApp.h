#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "editor/model/DocumentEditor.h"
#include "editor/model/DocumentFormats.h"
#include "editor/model/LevelTrial.h"
#include "editor/views/EditorStatus.h"
#include "editor/views/HierarchyView.h"
#include "editor/views/InspectorView.h"
#include "editor/views/PaletteView.h"
#include "editor/views/SceneView.h"
#include "platform/assets/AssetDatabase.h"

namespace rw {

class Window;

// The editor program: one open document with its hierarchy, 3D view, inspector and palettes, the File, Edit,
// Assets and Play menus, and the message line. It runs until the window closes, or, for pictures, a given number of
// frames, after which it writes the last one.
class EditorApp {
public:
    struct Options {
        // Relative to the assets folder; a new level when empty.
        std::string open;
        // Selected once the document is open ("Bridge_01"), by path from the root.
        std::string select;
        std::optional<std::filesystem::path> screenshot;
        int frames = 0;
    };

    EditorApp(const std::filesystem::path& assets, Options options);
    ~EditorApp();

    // The process exit code.
    int Run();

private:
    // An asset path, or a level description (.txt, inside the assets folder or anywhere).
    bool Open(const std::string& assetPath);
    std::unique_ptr<EditorDocument> OpenDescription(const std::string& path, std::string& error);
    void Frame();
    void DrawMenus();
    void DrawFileMenu();
    void DrawEditMenu();
    void DrawAssetsMenu();
    void DrawPlayMenu();
    void DrawStatus();
    void DrawTrial();
    void Shortcuts();
    void StartTrial();
    void PlayInTheGame();
    bool WriteTrialCopy(std::filesystem::path& file);
    bool SaveScreenshot(const std::filesystem::path& file);

    Options _options;
    AssetDatabase _assets;
    DocumentFormats _formats;
    std::unique_ptr<DocumentEditor> _editor;
    std::unique_ptr<Window> _window;
    SceneView _scene;
    HierarchyView _hierarchy;
    InspectorView _inspector;
    std::unique_ptr<PaletteView> _palette;
    EditorStatus _status;
    std::string _saveAsPath;
    std::future<LevelTrial::Answer> _trial;
    std::string _trialText;
    std::filesystem::path _work;
    bool _quit = false;
};

}  // namespace rw
