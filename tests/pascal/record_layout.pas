{ The Pascal unit's sizes and field offsets of every record, as typed
  constants named as record_layout.c names the C header's; compiled to
  assembly (never run), so that the i386 compiler's answers are read on any
  machine. compare_layouts.sh sets the two against each other. }
unit record_layout;

{$IFDEF FPC}
  {$MODE DELPHI}
{$ENDIF}

interface

uses
  rwlib100;

const
  layout_RW_KNOT__sizeof: Int32 = SizeOf(TRwKnot);
  layout_RW_KNOT__x: Int32 = PtrUInt(@TRwKnot(nil^).x);
  layout_RW_KNOT__y: Int32 = PtrUInt(@TRwKnot(nil^).y);

  layout_RW_POINTD__sizeof: Int32 = SizeOf(TRwPointD);
  layout_RW_POINTD__x: Int32 = PtrUInt(@TRwPointD(nil^).x);
  layout_RW_POINTD__y: Int32 = PtrUInt(@TRwPointD(nil^).y);

  layout_RW_BOUNDS__sizeof: Int32 = SizeOf(TRwBounds);
  layout_RW_BOUNDS__left: Int32 = PtrUInt(@TRwBounds(nil^).left);
  layout_RW_BOUNDS__top: Int32 = PtrUInt(@TRwBounds(nil^).top);
  layout_RW_BOUNDS__right: Int32 = PtrUInt(@TRwBounds(nil^).right);
  layout_RW_BOUNDS__bottom: Int32 = PtrUInt(@TRwBounds(nil^).bottom);

  layout_RW_PATH_SAMPLE__sizeof: Int32 = SizeOf(TRwPathSample);
  layout_RW_PATH_SAMPLE__x: Int32 = PtrUInt(@TRwPathSample(nil^).x);
  layout_RW_PATH_SAMPLE__y: Int32 = PtrUInt(@TRwPathSample(nil^).y);
  layout_RW_PATH_SAMPLE__angle: Int32 = PtrUInt(@TRwPathSample(nil^).angle);
  layout_RW_PATH_SAMPLE__tx: Int32 = PtrUInt(@TRwPathSample(nil^).tx);
  layout_RW_PATH_SAMPLE__ty: Int32 = PtrUInt(@TRwPathSample(nil^).ty);
  layout_RW_PATH_SAMPLE__nx: Int32 = PtrUInt(@TRwPathSample(nil^).nx);
  layout_RW_PATH_SAMPLE__ny: Int32 = PtrUInt(@TRwPathSample(nil^).ny);

  layout_RW_LAYOUT_OPTIONS__sizeof: Int32 = SizeOf(TRwLayoutOptions);
  layout_RW_LAYOUT_OPTIONS__size: Int32 = PtrUInt(@TRwLayoutOptions(nil^).size);
  layout_RW_LAYOUT_OPTIONS__startOffset: Int32 = PtrUInt(@TRwLayoutOptions(nil^).startOffset);
  layout_RW_LAYOUT_OPTIONS__textAlign: Int32 = PtrUInt(@TRwLayoutOptions(nil^).textAlign);
  layout_RW_LAYOUT_OPTIONS__charAlign: Int32 = PtrUInt(@TRwLayoutOptions(nil^).charAlign);
  layout_RW_LAYOUT_OPTIONS__orientation: Int32 = PtrUInt(@TRwLayoutOptions(nil^).orientation);
  layout_RW_LAYOUT_OPTIONS__rotation: Int32 = PtrUInt(@TRwLayoutOptions(nil^).rotation);
  layout_RW_LAYOUT_OPTIONS__letterSpacing: Int32 = PtrUInt(@TRwLayoutOptions(nil^).letterSpacing);
  layout_RW_LAYOUT_OPTIONS__direction: Int32 = PtrUInt(@TRwLayoutOptions(nil^).direction);
  layout_RW_LAYOUT_OPTIONS__keepUpright: Int32 = PtrUInt(@TRwLayoutOptions(nil^).keepUpright);
  layout_RW_LAYOUT_OPTIONS__previouslyFlipped: Int32 = PtrUInt(@TRwLayoutOptions(nil^).previouslyFlipped);
  layout_RW_LAYOUT_OPTIONS__offset: Int32 = PtrUInt(@TRwLayoutOptions(nil^).offset);
  layout_RW_LAYOUT_OPTIONS__side: Int32 = PtrUInt(@TRwLayoutOptions(nil^).side);
  layout_RW_LAYOUT_OPTIONS__overflow: Int32 = PtrUInt(@TRwLayoutOptions(nil^).overflow);
  layout_RW_LAYOUT_OPTIONS__fit: Int32 = PtrUInt(@TRwLayoutOptions(nil^).fit);
  layout_RW_LAYOUT_OPTIONS__fitLength: Int32 = PtrUInt(@TRwLayoutOptions(nil^).fitLength);
  layout_RW_LAYOUT_OPTIONS__bendLimit: Int32 = PtrUInt(@TRwLayoutOptions(nil^).bendLimit);
  layout_RW_LAYOUT_OPTIONS__rangeStart: Int32 = PtrUInt(@TRwLayoutOptions(nil^).rangeStart);
  layout_RW_LAYOUT_OPTIONS__rangeEnd: Int32 = PtrUInt(@TRwLayoutOptions(nil^).rangeEnd);
  layout_RW_LAYOUT_OPTIONS__overflowFlags: Int32 = PtrUInt(@TRwLayoutOptions(nil^).overflowFlags);
  layout_RW_LAYOUT_OPTIONS__startUnit: Int32 = PtrUInt(@TRwLayoutOptions(nil^).startUnit);
  layout_RW_LAYOUT_OPTIONS__startSubpath: Int32 = PtrUInt(@TRwLayoutOptions(nil^).startSubpath);

  layout_RW_LAYOUT_INFO__sizeof: Int32 = SizeOf(TRwLayoutInfo);
  layout_RW_LAYOUT_INFO__size: Int32 = PtrUInt(@TRwLayoutInfo(nil^).size);
  layout_RW_LAYOUT_INFO__placedCount: Int32 = PtrUInt(@TRwLayoutInfo(nil^).placedCount);
  layout_RW_LAYOUT_INFO__flipped: Int32 = PtrUInt(@TRwLayoutInfo(nil^).flipped);
  layout_RW_LAYOUT_INFO__overflow: Int32 = PtrUInt(@TRwLayoutInfo(nil^).overflow);
  layout_RW_LAYOUT_INFO__glyphScale: Int32 = PtrUInt(@TRwLayoutInfo(nil^).glyphScale);
  layout_RW_LAYOUT_INFO__fitSpacing: Int32 = PtrUInt(@TRwLayoutInfo(nil^).fitSpacing);
  layout_RW_LAYOUT_INFO__anchor: Int32 = PtrUInt(@TRwLayoutInfo(nil^).anchor);
  layout_RW_LAYOUT_INFO__largestBend: Int32 = PtrUInt(@TRwLayoutInfo(nil^).largestBend);
  layout_RW_LAYOUT_INFO__width: Int32 = PtrUInt(@TRwLayoutInfo(nil^).width);
  layout_RW_LAYOUT_INFO__curveLength: Int32 = PtrUInt(@TRwLayoutInfo(nil^).curveLength);

  layout_RW_CLUSTER__sizeof: Int32 = SizeOf(TRwCluster);
  layout_RW_CLUSTER__textStart: Int32 = PtrUInt(@TRwCluster(nil^).textStart);
  layout_RW_CLUSTER__textLength: Int32 = PtrUInt(@TRwCluster(nil^).textLength);
  layout_RW_CLUSTER__glyphStart: Int32 = PtrUInt(@TRwCluster(nil^).glyphStart);
  layout_RW_CLUSTER__glyphCount: Int32 = PtrUInt(@TRwCluster(nil^).glyphCount);
  layout_RW_CLUSTER__placed: Int32 = PtrUInt(@TRwCluster(nil^).placed);
  layout_RW_CLUSTER__rtl: Int32 = PtrUInt(@TRwCluster(nil^).rtl);
  layout_RW_CLUSTER__origin: Int32 = PtrUInt(@TRwCluster(nil^).origin);
  layout_RW_CLUSTER__angle: Int32 = PtrUInt(@TRwCluster(nil^).angle);
  layout_RW_CLUSTER__advance: Int32 = PtrUInt(@TRwCluster(nil^).advance);
  layout_RW_CLUSTER__distance: Int32 = PtrUInt(@TRwCluster(nil^).distance);
  layout_RW_CLUSTER__cell: Int32 = PtrUInt(@TRwCluster(nil^).cell);

  { The versions' sizes the unit names. }
  layout_RW_LAYOUT_OPTIONS__size_v1: Int32 = RW_LAYOUT_OPTIONS_SIZE_V1;
  layout_RW_LAYOUT_OPTIONS__size_v2: Int32 = RW_LAYOUT_OPTIONS_SIZE_V2;
  layout_RW_LAYOUT_OPTIONS__size_v3: Int32 = RW_LAYOUT_OPTIONS_SIZE_V3;
  layout_RW_LAYOUT_INFO__size_v1: Int32 = RW_LAYOUT_INFO_SIZE_V1;
  layout_RW_LAYOUT_INFO__size_v2: Int32 = RW_LAYOUT_INFO_SIZE_V2;

implementation

end.
