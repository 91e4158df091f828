#pragma once
// A temporary folder under TMPDIR mapped as drive C: holding the shape W 12X26, the saw SAW1 and
// job J1 of part files B0.prt, B1.prt, ... of W 12X26, two of each, 10 to 37 feet long, spread
// over the groups G1, G2, ... (so many to a group) and written through the part document. With
// holes, each part has a row of four 13/16 round holes on its web (the tool file is written too),
// in grade A36 or A572 by turns (two stock choices); without, all are A36.

#include "fw/core/AppProfile.h"
#include "fw/core/DriveMap.h"
#include "machmult/MachineDoc.h"
#include "machmult/MultClasses.h"
#include "model/ModelClasses.h"
#include "model/PartTool.h"
#include "model/Pattern.h"
#include "model/RefPlane.h"
#include "model/ShapeDoc.h"
#include "model/ToolDoc.h"
#include "partprog/PartDoc.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <unistd.h>

class PartJobDrive {
public:
    struct Layout {
        int parts = 0;
        int perGroup = 0;   // 0: all in G1
        bool holes = false;
    };

    explicit PartJobDrive(Layout layout)
        : root_(std::filesystem::temp_directory_path() /
                ("varnex-partjob-" + std::to_string(::getpid()) + "-" + std::to_string(layout.parts)))
    {
        std::filesystem::remove_all(root_);
        auto map = std::make_unique<fw::DriveMap>();
        map->Map('C', root_);
        previous_ = fw::DriveMap::SetInstance(std::move(map));
        fw::SetAppProfile(nullptr);
        RegisterModelClasses();
        RegisterMultClasses();
        std::filesystem::create_directories(root_ / "Kestrom/Shapes");
        CShapeDoc shape;
        shape.SetShapeData("W ", "12X26", 12, 0.5, 4, 1, 2, 26, "", shapeBeam, 1);
        if (!shape.OnSaveDocument("C:\\Kestrom\\Shapes\\W 12X26.shp"))
            throw std::runtime_error("the shape was not saved");
        PutMachine();
        if (layout.holes)
            PutTool();
        for (int i = 0; i < layout.parts; ++i)
            PutPart(i, layout);
    }
    ~PartJobDrive()
    {
        fw::DriveMap::SetInstance(std::move(previous_));
        std::filesystem::remove_all(root_);
    }
    PartJobDrive(const PartJobDrive&) = delete;
    PartJobDrive& operator=(const PartJobDrive&) = delete;

private:
    static void PutMachine()
    {
        MachineRecord record;
        record.name = "SAW1";
        record.kind = machineSawShear;
        record.defaultKerf.SetValue(0.125);
        record.minimumStock.SetValue(120.0);
        record.maximumStock.SetValue(720.0);
        record.materialTypes[materialBeam] = 1;
        CMachineDoc machine;
        machine.SetMachineData(record);
        if (!machine.OnSaveDocument(CMachineDoc::GetMachineFilePath("SAW1")))
            throw std::runtime_error("the machine was not saved");
    }

    static void PutTool()
    {
        CToolDoc tool;
        tool.SetToolData(13.0 / 16, 0, "RD", 0, 0);
        if (!tool.OnSaveDocument("C:\\x.tl"))
            throw std::runtime_error("the tool was not saved");
    }

    static void PutPart(int i, const Layout& layout)
    {
        CPartDoc part;
        PartRecord& h = part.Header();
        h.jobId = "J1";
        h.group = "G" + std::to_string(layout.perGroup > 0 ? 1 + i / layout.perGroup : 1);
        h.mark = "B" + std::to_string(i);
        h.quantity = 2;
        h.length = 120.0 + 0.5 * ((i * 37) % 660);
        h.grade = layout.holes && i % 2 ? "A572" : "A36";
        part.BuildShape("W ", "12X26");
        h.shapeDesctp = "W ";
        h.shapeDesc = "12X26";
        if (layout.holes) {
            CRefPlane plane;
            plane.Set(0, 0, '+', '+', 0, 0, 'A');
            const CPartTool tool(13.0 / 16, 0, "RD", 0);
            auto holes = std::make_unique<CPattern>(2.0, 1.0, 4, 3.0, 1, 0.0, CPattern::hole, &plane, &tool, 0);
            part.AddPattern(holes, part.GetPartShape()->GetWebList());
        }
        if (!part.OnSaveDocument("C:\\x.prt"))
            throw std::runtime_error("part " + h.mark + " was not saved");
    }

    std::filesystem::path root_;
    std::unique_ptr<fw::DriveMap> previous_;
};
