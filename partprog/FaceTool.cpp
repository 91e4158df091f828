/*
 * Finds, creates and records the tool a face uses. Initial reads a tool name from the profile and
 * tries FromFile; if that fails it falls back to the caller's chooser, then to Default. Store
 * writes a tool's short name back under the same key, where Initial will read it.
 */
#include "partprog/FaceTool.h"

#include "fw/core/AppProfile.h"
#include "fw/core/WinPath.h"
#include "model/ToolDoc.h"

namespace facetool {

std::unique_ptr<CPartTool> FromFile(const std::string& name, bool report)
{
    if (name.empty())
        return nullptr;
    CToolDoc doc;
    // report selects the loading call that reports its failure. LoadTool signals failure with 0,
    // TryLoadTool with false.
    if (report ? doc.LoadTool(name) == 0 : !doc.TryLoadTool(name))
        return nullptr;
    std::unique_ptr<CPartTool> tool = CPartTool::OfToolDoc(doc);
    // The name it was found by is the name it is stored under again.
    tool->SetShortName(name);
    return tool;
}

std::string FirstTitle(const std::string& paths)
{
    return std::string(fw::WinPath::Title(paths.substr(0, paths.find('|'))));
}

std::unique_ptr<CPartTool> Default()
{
    auto tool = CPartTool::CreateOfKind(CPartTool::kindRD);
    tool->SetToolRecord(CPartTool(0.8125, 0.0, "RD", 0).GetToolRecord());
    tool->BuildShortName();
    return tool;
}

std::unique_ptr<CPartTool> Initial(const std::string& key, const std::function<std::unique_ptr<CPartTool>()>& choose,
                                   std::set<std::string>* told)
{
    const std::string name = fw::AppProfile().GetProfileString(kSection, key, kDefaultName);
    // A name already in told loads quietly, so each missing file is reported once.
    const bool report = !told || !told->contains(name);
    if (auto tool = FromFile(name, report))
        return tool;
    // Only a failed, non-empty name is recorded.
    if (told && !name.empty())
        told->insert(name);
    // A chooser that is absent, or that returns null, leads to the default tool.
    if (choose)
        if (auto tool = choose())
            return tool;
    return Default();
}

void Store(const std::string& key, const CPartTool& tool)
{
    fw::AppProfile().WriteProfileString(kSection, key, tool.GetShortName());
}

} // namespace facetool
