// The lower layer.
#pragma once
