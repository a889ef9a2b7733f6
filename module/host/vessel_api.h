// The host's vessel classes VESSEL to VESSEL4: their operations and their callbacks.
#pragma once

#include "host/host_api.h"
#include "host/host_types.h"

// The host calls the callbacks through its own table of virtual operations, by position, so the
// order of their declarations below is the host's binary interface and must not change.
// None of these classes has a virtual destructor: a vessel module deletes its objects itself,
// through a pointer type that has one. The destructors are protected so that a VESSEL pointer
// cannot be deleted by mistake.

// The bit of GetFlightStatus's word that is set while the host holds the vessel landed; the other
// bits mean nothing to a module.
inline constexpr HostUnsigned32 FLIGHT_STATUS_LANDED = 1u;

class HOST_API VESSEL {
 public:
  VESSEL(OBJHANDLE vessel, int flightModel = 1);
  VESSEL(const VESSEL&) = delete;
  VESSEL& operator=(const VESSEL&) = delete;

  OBJHANDLE GetHandle() const;

  void SetSize(double size) const;
  void SetEmptyMass(double mass) const;
  void SetPMI(const VECTOR3& pmi) const;
  void SetCrossSections(const VECTOR3& crossSections) const;
  void SetTouchdownPoints(const TOUCHDOWNVTX* points, HostUnsigned32 count) const;
  ATTACHMENTHANDLE CreateAttachment(bool toParent, const VECTOR3& pos, const VECTOR3& dir,
                                    const VECTOR3& rot, HostText id, bool loose = false) const;
  PROPELLANT_HANDLE CreatePropellantResource(double maxMass, double mass = -1.0,
                                             double efficiency = 1.0) const;
  THRUSTER_HANDLE CreateThruster(const VECTOR3& pos, const VECTOR3& dir, double maxThrust,
                                 PROPELLANT_HANDLE tank, double isp, double ispRef,
                                 double pRef) const;
  THGROUP_HANDLE CreateThrusterGroup(THRUSTER_HANDLE* thrusters, int count,
                                     THGROUP_TYPE type) const;
  HostUnsigned32 AddMesh(HostText meshName, const VECTOR3* offset = nullptr) const;

  bool GroundContact() const;
  HostUnsigned32 GetFlightStatus() const;
  double GetGroundspeed() const;
  bool GetThrustVector(VECTOR3& thrust) const;
  void GetStatusEx(void* status) const;  // fills the record by the layout its version names
  void DefSetStateEx(const void* status) const;

 protected:
  ~VESSEL() = default;

 private:
  OBJHANDLE vessel_;
  int flightModel_;
};

class HOST_API VESSEL2 : public VESSEL {
 public:
  VESSEL2(OBJHANDLE vessel, int flightModel = 1);

  virtual void clbkSetClassCaps(FILEHANDLE cfg);
  virtual void clbkSaveState(FILEHANDLE scn);
  virtual void clbkLoadStateEx(FILEHANDLE scn, void* status);
  virtual void clbkSetStateEx(const void* status);
  virtual void clbkPostCreation();
  virtual void clbkFocusChanged(bool getFocus, OBJHANDLE newVessel, OBJHANDLE oldVessel);
  virtual void clbkPreStep(double simt, double simdt, double mjd);
  virtual void clbkPostStep(double simt, double simdt, double mjd);
  virtual bool clbkPlaybackEvent(double simt, double eventT, HostText eventType, HostText event);
  virtual void clbkVisualCreated(void* vis, int refCount);
  virtual void clbkVisualDestroyed(void* vis, int refCount);
  virtual void clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, HDC__* hdc);
  virtual void clbkRCSMode(int mode);
  virtual void clbkADCtrlMode(HostUnsigned32 mode);
  virtual void clbkHUDMode(int mode);
  virtual void clbkMFDMode(int mfd, int mode);
  virtual void clbkNavMode(int mode, bool active);
  virtual void clbkDockEvent(int dock, OBJHANDLE mate);
  virtual void clbkAnimate(double simt);
  virtual int clbkConsumeDirectKey(char* keystate);
  virtual int clbkConsumeBufferedKey(HostUnsigned32 key, bool down, char* keystate);
  virtual bool clbkLoadGenericCockpit();
  virtual bool clbkLoadPanel(int id);
  virtual bool clbkPanelMouseEvent(int id, int event, int mx, int my);
  virtual bool clbkPanelRedrawEvent(int id, int event, void* surf);
  virtual bool clbkLoadVC(int id);
  virtual bool clbkVCMouseEvent(int id, int event, VECTOR3& p);
  virtual bool clbkVCRedrawEvent(int id, int event, void* surf);

 protected:
  ~VESSEL2() = default;
};

class HOST_API VESSEL3 : public VESSEL2 {
 public:
  VESSEL3(OBJHANDLE vessel, int flightModel = 1);

  virtual bool clbkPanelMouseEvent(int id, int event, int mx, int my, void* context);
  virtual bool clbkPanelRedrawEvent(int id, int event, void* surf, void* context);
  virtual int clbkGeneric(int msgid, int prm, void* context);
  virtual bool clbkLoadPanel2D(int id, void* panel, HostUnsigned32 viewW, HostUnsigned32 viewH);
  virtual bool clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp);
  virtual void clbkRenderHUD(int mode, const HUDPAINTSPEC* hps, void* texture);
  virtual void clbkGetRadiationForce(const VECTOR3& mflux, VECTOR3& F, VECTOR3& pos);

  // The older overloads stay callable beside the new ones. Declared after the callbacks: in the
  // Microsoft ABI a class's new virtual functions are grouped by name, in the order in which each
  // name first appears in the class, using-declarations included, so declared first these would
  // move clbkDrawHUD ahead of clbkPanelMouseEvent in the host's table.
  using VESSEL2::clbkDrawHUD;
  using VESSEL2::clbkPanelMouseEvent;
  using VESSEL2::clbkPanelRedrawEvent;

 protected:
  ~VESSEL3() = default;
};

class HOST_API VESSEL4 : public VESSEL3 {
 public:
  VESSEL4(OBJHANDLE vessel, int flightModel = 1);

  virtual int clbkNavProcess(int mode);

 protected:
  ~VESSEL4() = default;
};
