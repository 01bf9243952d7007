/*
 * Drives the editor from one loop: Run sets up the window, the 3D scene and ImGui, loads a first
 * document and calls Frame until quitting or the frame limit. Each frame takes in events, draws
 * menus and panels against the one DocumentEditor in _editor, and renders the scene with the ImGui
 * layer over it. Opening or creating a document replaces _editor whole and resets the save-as
 * path. Playing a level first writes a copy into a per-process work folder; the autoplayer then
 * runs on another thread, and DrawTrial polls its future.
 */
#include "editor/views/EditorApp.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <imgui_stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <system_error>
#include <vector>

#include "editor/model/AssetCreation.h"
#include "editor/model/LevelDescriptionFile.h"
#include "editor/model/PiecePalette.h"
#include "platform/core/SceneObject.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Window.h"
#include "platform/ui/Screen.h"

namespace rw {

namespace {

// The folder each kind of asset goes to when it is made from the menu.
std::string FolderFor(const std::string& label) {
    if (label == "Levels") {
        return "levels";
    }
    if (label == "Level Components" || label == "Mechanism Components") {
        return "palettes";
    }
    // Any other label ends up here, so a new kind of asset lands in vehicles unless it gets its
    // own case above.
    return "vehicles";
}

std::vector<std::string> FilesIn(const std::filesystem::path& root, const std::string& folder,
                                 const std::string& extension) {
    std::vector<std::string> files;
    std::error_code error;
    // With the error code passed in, a missing folder gives an empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(root / folder, error)) {
        if (entry.path().extension() == extension) {
            // The result is relative to the assets root, such as "levels/A.json", which is the
            // form Open takes.
            files.push_back(folder + "/" + entry.path().filename().string());
        }
    }
    // Directory order is unspecified; sorting keeps the menu entries in the same places from frame
    // to frame.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

EditorApp::EditorApp(const std::filesystem::path& assets, Options options)
    : _options(std::move(options)), _assets(assets) {
    std::error_code error;
    // One folder per editor process for its trial copies and the game's data folders.
    _work = std::filesystem::temp_directory_path(error) / ("roadwright-editor-" + std::to_string(getpid()));
}

EditorApp::~EditorApp() {
    // A trial still running is waited for, so closing the editor can take as long as the
    // autoplayer does.
    if (_trial.valid()) {
        _trial.wait();
    }
    // Run can return before ImGui exists, when the window or the scene fails, and then there is
    // nothing to shut down. The backends go before the context that holds their state. Members are
    // destroyed after this body, so _window and its GL context are still there for the OpenGL
    // cleanup.
    if (ImGui::GetCurrentContext() != nullptr) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
}

bool EditorApp::Open(const std::string& assetPath) {
    std::string error;
    std::unique_ptr<EditorDocument> document = LevelDescriptionFile::IsDescription(assetPath)
                                                   ? OpenDescription(assetPath, error)
                                                   : EditorDocument::Open(_assets, _formats, assetPath, error);
    // On failure the current document and the save-as path stay as they were; only the message
    // changes.
    if (document == nullptr) {
        _status.Say(error, true);
        return false;
    }
    if (!document->loadWarnings().empty()) {
        _status.Say("Opened with problems (saving is refused until they are fixed):\n" + document->loadWarnings(),
                    true);
    } else {
        _status.Say("Opened " + assetPath);
    }
    _editor = std::make_unique<DocumentEditor>(std::move(document));
    _saveAsPath = assetPath;
    return true;
}

std::unique_ptr<EditorDocument> EditorApp::OpenDescription(const std::string& path, std::string& error) {
    // An absolute path, or one that exists from the working directory, is taken as it is; anything
    // else is looked up under the assets root. So "levels/src/a.txt" from the Open menu means the
    // file in the assets folder unless the working directory has one at the same relative path.
    const std::filesystem::path file = std::filesystem::path(path).is_absolute() || std::filesystem::exists(path)
                                           ? std::filesystem::path(path)
                                           : _assets.root() / path;
    std::error_code ignored;
    // On Linux this link leads to the running executable, so the tool is looked for by the
    // editor's own location and not by the working directory. A failed read leaves the path empty
    // and does not throw.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ignored);
    LevelAssembler assembler(_assets.root().parent_path(), LevelAssembler::DesignerEditBeside(program));
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("roadwright-editor-" + std::to_string(getpid()));
    return LevelDescriptionFile::Open(_assets, _formats, std::filesystem::absolute(file), std::move(assembler), work,
                                      error);
}

int EditorApp::Run() {
    Window::Options window;
    window.title = "Roadwright Editor";
    window.width = 1600;
    window.height = 1000;
    window.hidden = _options.screenshot.has_value();
    std::string error;
    _window = Window::Open(window, error);
    if (!_window) {
        std::fprintf(stderr, "roadwright-editor: %s\n", error.c_str());
        return 1;
    }
    if (!_scene.Attach(*_window, error)) {
        std::fprintf(stderr, "roadwright-editor: %s\n", error.c_str());
        return 1;
    }
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // No settings file is read or written, so each start uses the panel layout that Frame sets.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::StyleColorsDark();
    // The backends need the SDL window and its GL context, so they can only start once
    // Window::Open has succeeded.
    ImGui_ImplSDL2_InitForOpenGL(_window->sdlWindow(), _window->glContext());
    ImGui_ImplOpenGL3_Init("#version 330 core");

    _palette = std::make_unique<PaletteView>(PiecePalette::Load(_assets));
    // A path that fails to open falls back to a new level, and the reason stays on the status
    // line. Either way _editor is set from here on, which the drawing code relies on without
    // checking.
    if (_options.open.empty() || !Open(_options.open)) {
        _editor = std::make_unique<DocumentEditor>(AssetCreation::NewLevel(_assets, _formats, "levels/Level_New.json"));
        _saveAsPath = _editor->document().assetPath();
    }
    // A data asset has no object tree, so there is nothing to select in it.
    if (!_options.select.empty() && _editor->root() != nullptr) {
        _editor->Select(_editor->root()->Find(_options.select));
    }
    for (int frame = 0; !_quit; ++frame) {
        Frame();
        // With frames at 3 the loop ends after the pass where frame is 2, so exactly three frames
        // are drawn. Zero means no limit, and then only _quit ends it.
        if (_options.frames > 0 && frame + 1 >= _options.frames) {
            break;
        }
        // The short pause keeps an idle editor from spinning; a screenshot run skips it to finish
        // sooner.
        if (!_options.screenshot) {
            SDL_Delay(5);
        }
    }
    if (_options.screenshot && !SaveScreenshot(*_options.screenshot)) {
        return 1;
    }
    return 0;
}

void EditorApp::Frame() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        ImGui_ImplSDL2_ProcessEvent(&event);
        // Quitting only sets the flag: the current frame is still drawn to its end before Run sees
        // it.
        if (event.type == SDL_QUIT) {
            _quit = true;
        }
    }
    _window->SyncScreen();
    // Pixels and points differ on a high-density display. Panels are laid out in points and the GL
    // viewport in pixels; a window 1600 points wide with 3200 pixels hands the scene a scale of 2.
    const Vector2 drawable = _window->drawableSize();
    const Vector2 points = _window->windowSize();
    // The backends go first because they supply the display size and input that ImGui::NewFrame
    // reads.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();

    const float width = points.x;
    const float height = points.y;
    DrawMenus();
    // ImGuiCond_Once places a panel on the first frame only, so it can be moved afterwards. For a
    // height of 1000 the hierarchy spans 22 to 620 and the palette 620 to 930, which leaves the
    // bottom 70 points to the status line.
    ImGui::SetNextWindowPos(ImVec2(0.0f, 22.0f), ImGuiCond_Once);
    ImGui::SetNextWindowSize(ImVec2(300.0f, height * 0.62f - 22.0f), ImGuiCond_Once);
    _hierarchy.Draw(*_editor, _status);
    ImGui::SetNextWindowPos(ImVec2(0.0f, height * 0.62f), ImGuiCond_Once);
    ImGui::SetNextWindowSize(ImVec2(300.0f, height * 0.38f - 70.0f), ImGuiCond_Once);
    _palette->Draw(*_editor, _status);
    ImGui::SetNextWindowPos(ImVec2(width - 440.0f, 22.0f), ImGuiCond_Once);
    ImGui::SetNextWindowSize(ImVec2(440.0f, height - 92.0f), ImGuiCond_Once);
    _inspector.Draw(*_editor, _status);
    DrawTrial();
    DrawStatus();
    // Shortcuts can edit the tree, so they run when the panels have finished walking it and before
    // the scene takes in the document for this frame.
    Shortcuts();
    _scene.Update(*_editor, _status, drawable, drawable.x / std::max(points.x, 1.0f));

    ImGui::Render();
    // The scene is drawn before the ImGui data so that the panels lie on top of it.
    _scene.Render();
    glViewport(0, 0, static_cast<GLsizei>(drawable.x), static_cast<GLsizei>(drawable.y));
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // A screenshot reads the back buffer after the loop, and a swap would leave that buffer's
    // contents undefined.
    if (!_options.screenshot) {
        _window->Present();
    }
}

void EditorApp::DrawMenus() {
    if (!ImGui::BeginMainMenuBar()) {
        return;
    }
    DrawFileMenu();
    DrawEditMenu();
    DrawAssetsMenu();
    DrawPlayMenu();
    const std::string title = _editor->document().assetPath() + (_editor->document().dirty() ? " *" : "");
    // Aligns the title to the right: in a bar 1600 wide, a title 200 wide starts at 1384.
    ImGui::SameLine(ImGui::GetWindowWidth() - ImGui::CalcTextSize(title.c_str()).x - 16.0f);
    ImGui::TextDisabled("%s", title.c_str());
    ImGui::EndMainMenuBar();
}

void EditorApp::DrawFileMenu() {
    if (!ImGui::BeginMenu("File")) {
        return;
    }
    if (ImGui::MenuItem("New Level")) {
        _editor = std::make_unique<DocumentEditor>(AssetCreation::NewLevel(_assets, _formats, "levels/Level_New.json"));
        _saveAsPath = _editor->document().assetPath();
    }
    if (ImGui::BeginMenu("Open")) {
        for (const char* folder : {"levels", "levels/src", "pieces", "palettes", "vehicles"}) {
            if (ImGui::BeginMenu(folder)) {
                // Level descriptions are text files in their own folder; the other folders are
                // listed by their JSON files.
                const std::string extension = std::string(folder) == "levels/src" ? ".txt" : ".json";
                for (const std::string& file : FilesIn(_assets.root(), folder, extension)) {
                    if (ImGui::MenuItem(file.c_str())) {
                        Open(file);
                    }
                }
                ImGui::EndMenu();
            }
        }
        ImGui::EndMenu();
    }
    if (ImGui::MenuItem("Save", "Ctrl+S")) {
        _status.Show(_editor->Save());
    }
    if (ImGui::BeginMenu("Save As")) {
        // The text is kept in a member because the field is drawn anew each frame; nothing is
        // saved until the button is pressed.
        ImGui::InputText("asset path", &_saveAsPath);
        if (ImGui::Button("Save")) {
            _status.Show(_editor->SaveAs(_saveAsPath));
        }
        ImGui::EndMenu();
    }
    ImGui::Separator();
    if (ImGui::MenuItem("Quit")) {
        _quit = true;
    }
    ImGui::EndMenu();
}

void EditorApp::DrawEditMenu() {
    if (!ImGui::BeginMenu("Edit")) {
        return;
    }
    const EditHistory& history = _editor->history();
    if (ImGui::MenuItem(("Undo " + history.undoLabel()).c_str(), "Ctrl+Z", false, history.canUndo())) {
        _editor->Undo();
    }
    if (ImGui::MenuItem(("Redo " + history.redoLabel()).c_str(), "Ctrl+Y", false, history.canRedo())) {
        _editor->Redo();
    }
    SceneObject* selected = _editor->selected();
    // A disabled item never reports a click, so the pointer is used only when it is not null. The
    // else branch keeps Delete from using it after Duplicate has changed the tree.
    if (ImGui::MenuItem("Duplicate", "Ctrl+D", false, selected != nullptr)) {
        _status.Show(_editor->Duplicate(*selected));
    } else if (ImGui::MenuItem("Delete", "Del", false, selected != nullptr)) {
        _status.Show(_editor->Delete(*selected));
    }
    ImGui::EndMenu();
}

void EditorApp::DrawAssetsMenu() {
    if (!ImGui::BeginMenu("Assets")) {
        return;
    }
    if (ImGui::BeginMenu("Create")) {
        for (const AssetCreation::Item& item : AssetCreation::Menu()) {
            if (ImGui::MenuItem(item.label.c_str())) {
                _editor = std::make_unique<DocumentEditor>(
                    AssetCreation::Create(_assets, _formats, item.label, FolderFor(item.label)));
                _saveAsPath = _editor->document().assetPath();
                _status.Say("New " + item.label + ": " + _saveAsPath + " (not saved yet)");
            }
        }
        ImGui::EndMenu();
    }
    ImGui::EndMenu();
}

void EditorApp::DrawPlayMenu() {
    if (!ImGui::BeginMenu("Play")) {
        return;
    }
    const bool level = _editor->prefab() != nullptr;
    if (ImGui::MenuItem("Play in the Game", "F5", false, level)) {
        PlayInTheGame();
    }
    // _trial is valid from StartTrial until DrawTrial takes the answer, so no second trial can
    // start in between.
    if (ImGui::MenuItem("Ask the Autoplayer", "F6", false, level && !_trial.valid())) {
        StartTrial();
    }
    ImGui::EndMenu();
}

void EditorApp::PlayInTheGame() {
    std::filesystem::path file;
    if (!WriteTrialCopy(file)) {
        return;
    }
    const bool started = LevelTrial::Launch(LevelTrial::GameBeside(), file, _work);
    _status.Say(started ? "The game opens on the level; its colour buttons work the mechanisms."
                        : "The game could not be started.",
                !started);
}

bool EditorApp::WriteTrialCopy(std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::create_directories(_work, error);
    // The copy keeps the asset's file name without its folders: "levels/Level_New.json" becomes
    // "Level_New.json" in the work folder, and playing again writes to the same file.
    file = _work / std::filesystem::path(_editor->document().assetPath()).filename();
    const EditResult written = _editor->WriteCopy(file);
    // Only a failure is shown here, since on success the callers put up their own text.
    if (!written.ok) {
        _status.Show(written);
    }
    return written.ok;
}

void EditorApp::StartTrial() {
    std::filesystem::path file;
    if (!WriteTrialCopy(file)) {
        return;
    }
    _trialText = "The autoplayer is playing the level...";
    // The async policy matters: a deferred task would never become ready under DrawTrial's poll.
    // The lambda holds its own copies of both paths, so the thread touches no member of the
    // editor.
    _trial = std::async(std::launch::async, [file, work = _work / "trial"] {
        return LevelTrial::Ask(LevelTrial::GameBeside(), file, work);
    });
}

void EditorApp::DrawTrial() {
    // A wait of zero only asks whether the answer is there, so the frame does not block. Calling
    // get leaves the future invalid, which makes the autoplayer item available again.
    if (_trial.valid() && _trial.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        _trialText = LevelTrial::Describe(_trial.get());
    }
    if (_trialText.empty()) {
        return;
    }
    ImGui::SetNextWindowPos(ImVec2(310.0f, 30.0f), ImGuiCond_Once);
    bool open = true;
    ImGui::Begin("Autoplayer", &open, ImGuiWindowFlags_AlwaysAutoResize);
    ImGui::TextUnformatted(_trialText.c_str());
    ImGui::End();
    // Closing the window only clears its text. A trial still running goes on, and its answer
    // brings the window back.
    if (!open) {
        _trialText.clear();
    }
}

void EditorApp::DrawStatus() {
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    // With no condition given, position and size are set again every frame, so the bar follows the
    // window when it is resized.
    ImGui::SetNextWindowPos(ImVec2(viewport->Pos.x, viewport->Pos.y + viewport->Size.y - 70.0f));
    ImGui::SetNextWindowSize(ImVec2(viewport->Size.x, 70.0f));
    ImGui::Begin("Status", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
    const ImVec4 color = _status.problem() ? ImVec4(1.0f, 0.45f, 0.4f, 1.0f) : ImVec4(0.8f, 0.85f, 0.9f, 1.0f);
    // The message goes through "%s" because it may hold file names or errors with percent signs.
    ImGui::TextColored(color, "%s", _status.text().c_str());
    ImGui::TextDisabled(
        "Right drag: orbit   Shift+right or middle drag: pan   Wheel: zoom   F: frame   "
        "W: move arrows   E: turn ring   V: vertices   Click: select");
    ImGui::End();
}

void EditorApp::Shortcuts() {
    const ImGuiIO& io = ImGui::GetIO();
    // While a text field has the keyboard, keys such as Delete and Ctrl+Z belong to the text and
    // must not change the document.
    if (io.WantTextInput) {
        return;
    }
    SceneObject* selected = _editor->selected();
    // Scancodes name key positions, not printed letters: on a QWERTZ keyboard this is the key
    // marked Y. One chain means one action per frame, so the pointer read above is not used again
    // after an edit.
    if (io.KeyCtrl && ImGui::IsKeyPressed(SDL_SCANCODE_Z)) {
        _editor->Undo();
    } else if (io.KeyCtrl && ImGui::IsKeyPressed(SDL_SCANCODE_Y)) {
        _editor->Redo();
    } else if (io.KeyCtrl && ImGui::IsKeyPressed(SDL_SCANCODE_S)) {
        _status.Show(_editor->Save());
    } else if (io.KeyCtrl && ImGui::IsKeyPressed(SDL_SCANCODE_D) && selected != nullptr) {
        _status.Show(_editor->Duplicate(*selected));
    } else if (ImGui::IsKeyPressed(SDL_SCANCODE_DELETE) && selected != nullptr) {
        _status.Show(_editor->Delete(*selected));
    } else if (ImGui::IsKeyPressed(SDL_SCANCODE_F6) && _editor->prefab() != nullptr && !_trial.valid()) {
        StartTrial();
    } else if (ImGui::IsKeyPressed(SDL_SCANCODE_F5) && _editor->prefab() != nullptr) {
        PlayInTheGame();
    }
}

bool EditorApp::SaveScreenshot(const std::filesystem::path& file) {
    const Vector2 size = _window->drawableSize();
    const int width = static_cast<int>(size.x);
    const int height = static_cast<int>(size.y);
    std::vector<uint8_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Rows are packed without padding, matching the width times 4 bytes that the buffer was sized
    // for.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads bottom row first; PNG wants the top first.
    std::vector<uint8_t> image(rows.size());
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // For a height of 3, image row 0 comes from GL row 2, row 1 from row 1 and row 2 from row
        // 0.
        std::copy_n(rows.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(height - 1 - y) * stride), stride,
                    image.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(y) * stride));
    }
    // Blending leaves arbitrary alpha in the back buffer, which would show as see-through patches
    // in the PNG, so each pixel is made opaque.
    for (size_t i = 3; i < image.size(); i += 4) {
        image[i] = 255;
    }
    std::string error;
    if (!PngWriter::Write(file, image, width, height, error)) {
        std::fprintf(stderr, "roadwright-editor: the screenshot cannot be written: %s\n", error.c_str());
        return false;
    }
    return true;
}

}  // namespace rw
