#pragma once
// The game's toolbox: one namespace, split by concern across the headers below.

#include "toolbox/NumberFormat.h"
#include "toolbox/RecordJson.h"
#include "toolbox/StaticToolCipher.h"
#include "toolbox/StaticToolCollections.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFiles.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/StaticToolHelpers.h"
#include "toolbox/StaticToolPrint.h"
#include "toolbox/StaticToolRefs.h"
#include "toolbox/StaticToolRolls.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
