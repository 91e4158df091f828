/*
 * Sets up the framework for a run of its own and then saves the catalogue. It maps drive C: to the
 * folder, installs an empty profile and a message service that throws, and registers the document
 * classes. It then saves shapes, tools, machines and the sample job in that order. Each step
 * throws on its first refusal, so the steps after it do not run.
 */
#include "starter/StarterCatalog.h"

#include "fw/core/AppProfile.h"
#include "fw/core/Component.h"
#include "fw/core/DriveMap.h"
#include "fw/core/MessageService.h"
#include "machmult/MachineDoc.h"
#include "machmult/MultClasses.h"
#include "model/ModelClasses.h"
#include "model/ShapeDoc.h"
#include "model/ToolDoc.h"
#include "starter/SampleJob.h"
#include "starter/StarterMachines.h"
#include "starter/StarterShapes.h"
#include "starter/StarterTools.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Every message box or beep is a fault of the catalogue: it ends the run with its text.
class RefusingMessages : public fw::MessageService {
public:
    // A box that would wait for an answer ends the run instead, carrying its text.
    int MessageBox(const std::string& text, const std::string&, unsigned) override
    {
        throw std::runtime_error("the program said: " + text);
    }
    void Beep(unsigned) override { throw std::runtime_error("the program beeped"); }
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
};

void SaveShapes()
{
    for (const StarterShape& s : StarterShapes()) {
        CShapeDoc doc;
        IShapeDoc& shape = doc;
        if (shape.UpdateShapeMembers(s.type, s.size, s.depth, s.webThickness, s.flangeWidth, s.flangeThickness,
                                     s.flangeGage, s.weight, s.formal, std::int16_t(s.kind),
                                     std::int16_t(s.measuringSystem)) != 0 ||
            shape.SaveShape() != 0)
            throw std::runtime_error("shape " + s.formal + " was refused: " + fw::GetErrorInfo());
    }
}

void SaveTools()
{
    for (const StarterTool& t : StarterTools()) {
        CToolDoc doc;
        doc.SetToolData(t.sizeA, t.sizeB, t.type, t.orientation, t.measuringSystem);
        // The file name comes from the short name that the document derives from the tool data
        // just set.
        if (!doc.OnSaveDocument(CToolDoc::GetToolFilePath(doc.GetShortName())))
            throw std::runtime_error("tool " + doc.GetShortName() + " was refused");
    }
}

void SaveMachines()
{
    for (const std::unique_ptr<CMachineDoc>& doc : StarterMachines()) {
        const std::string& name = doc->GetMachineRecord().name;
        if (!doc->OnSaveDocument(CMachineDoc::GetMachineFilePath(name)))
            throw std::runtime_error("machine " + name + " was refused");
    }
}

} // namespace

void WriteStarterCatalog(const std::filesystem::path& folder)
{
    auto drives = std::make_unique<fw::DriveMap>();
    drives->Map('C', folder, true);
    fw::DriveMap::SetInstance(std::move(drives));
    fw::SetAppProfile(nullptr);
    fw::SetMessageService(std::make_unique<RefusingMessages>());
    // Registration comes before any document is created by the saves below.
    RegisterModelClasses();
    RegisterMultClasses();
    // Shapes come first because SavePart refuses a part whose shape it cannot find. Tools and
    // machines also go in before the sample job that names them.
    SaveShapes();
    SaveTools();
    SaveMachines();
    SaveSampleJob();
}
